/*
 * Asks the two closing questions in turn. Each report is built under a wait cursor, then the user
 * is asked, and a yes prepares the report and passes it to mostra.
 */
#include "PerguntasEncerramento.h"

#include <optional>

#include "common/MyMessageDlg.h"
#include "widgets/CursorEspera.h"
#include "data/modules/TDMReqInfo.h"
#include "reports/TqrpPlanosNaoAdequados.h"
#include "reports/TqrpPlanosSemEstabSaude.h"

void PerguntasEncerramento::executa(const ReportServices &servicos, const Mostra &mostra)
{
    const TOperadora &operadora = servicos.reqInfo.Operadora();

    // std::optional lets the report be built inside the block. The wait cursor ends with the
    // block, before any question appears.
    std::optional<TqrpPlanosNaoAdequados> naoAdequados;
    {
        CursorEspera espera;
        naoAdequados.emplace(servicos.plano, operadora);
    }
    if (naoAdequados->PerguntaVisualizar()) {
        PreparedReport relatorio = naoAdequados->prepara();
        mostra(relatorio);
    }

    std::optional<TqrpPlanosSemEstabSaude> semEstabelecimento;
    {
        CursorEspera espera;
        semEstabelecimento.emplace(servicos.plano, operadora);
    }
    // The second question is asked only when the report counted at least one plan. With none,
    // nothing is shown.
    if (semEstabelecimento->quantidade() > 0 &&
        MyMessageDlg(
            QStringLiteral("Existem planos que não foram vinculados a nenhum Estabelecimento de Saúde.\r\r"
                           "Deseja ver a relação de planos não vinculados?"),
            Prompter::Kind::Confirmation, Prompter::Yes | Prompter::No) == Prompter::ResultYes) {
        PreparedReport relatorio = semEstabelecimento->prepara();
        mostra(relatorio);
    }
}
