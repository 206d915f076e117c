#pragma once

#include <functional>

#include "reports/PreparedReport.h"
#include "reports/ReportServices.h"

// The two questions about unfinished work asked when the main window closes, each offering its
// list. The user cannot cancel the closing from them.
class PerguntasEncerramento {
public:
    using Mostra = std::function<void(PreparedReport &)>;

    static void executa(const ReportServices &servicos, const Mostra &mostra);
};
