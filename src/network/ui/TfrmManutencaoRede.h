#pragma once

#include <functional>

#include "network/ManutencaoRede.h"
#include "network/SelecaoRede.h"
#include "network/VerificacaoVinculo.h"
#include "reports/ReportServices.h"
#include "widgets/TfrmModBase.h"

class BarraProgresso;
class PaginaManutencaoRede;
class PaginaVerificacaoVinculo;
class QLabel;
class QTabWidget;
class TDmHospital;

// Network maintenance: links many establishments to many plans in one step, and shows, removes and
// re-dates the links plan by plan. abreCadastroEstab opens the establishment register (the
// "Adicionar" button); the window reads the establishments again afterwards.
class TfrmManutencaoRede : public TfrmModBase {
    Q_OBJECT

public:
    enum Pagina { Manutencao, Verificacao };

    TfrmManutencaoRede(ReportServices servicos, TDmHospital &hospital,
                       std::function<void()> abreCadastroEstab, QWidget *parent = nullptr);
    ~TfrmManutencaoRede() override;

    // The opening steps, run once the window is first shown.
    void Abre();
    QTabWidget *paginas() const { return m_paginas; }
    PaginaManutencaoRede *manutencao() const { return m_manutencao; }
    PaginaVerificacaoVinculo *verificacao() const { return m_verificacao; }
    QString status() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostraStatus(const QString &texto, bool negrito);
    void mudaPagina(int pagina);
    void fecha();

    ManutencaoRede m_rede;
    VerificacaoVinculo m_vinculos;
    SelecaoRede m_selecao;
    QTabWidget *m_paginas;
    PaginaManutencaoRede *m_manutencao;
    PaginaVerificacaoVinculo *m_verificacao;
    QLabel *m_status;
    BarraProgresso *m_progresso;
    bool m_aberta = false;
};
