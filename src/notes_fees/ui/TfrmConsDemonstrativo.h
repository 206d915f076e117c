#pragma once

#include <memory>

#include "notes_fees/ListaDemonstrativo.h"
#include "widgets/TfrmModBase.h"

class QAction;
class QStatusBar;
class QTabWidget;
class DemonstrativoPagamento;
class PaginaListaDemonstrativo;
class PainelResumoDemonstrativo;
class TDmConexao;

// The read-only account of the registration fees paid and the plans to pay for, computed each
// time the window is shown; its lists export to a spreadsheet.
class TfrmConsDemonstrativo : public TfrmModBase {
    Q_OBJECT

public:
    explicit TfrmConsDemonstrativo(TDmConexao &conexao, QWidget *parent = nullptr);
    ~TfrmConsDemonstrativo() override;

    // The statement shown; nullptr until the window is first shown.
    const DemonstrativoPagamento *Demonstrativo() const { return m_demonstrativo.get(); }
    // The list of the tab in view (of the plan sub-tab in view on "Planos"), as it is exported.
    const ListaDemonstrativo &ListaAtual() const;
    // "Exportar para Excel": the list in view to a new spreadsheet opened with the desktop's program.
    void Exporta();

    QTabWidget *pgcDemonstrativo = nullptr;
    QTabWidget *pgcPlanos = nullptr;
    QStatusBar *stbStatus = nullptr;
    PainelResumoDemonstrativo *pnlResumo = nullptr;
    QAction *actSair = nullptr;
    QAction *actExportar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void calcula();
    void atualizaStatus();

    TDmConexao &m_conexao;
    std::unique_ptr<DemonstrativoPagamento> m_demonstrativo;
    ListaDemonstrativo m_resumo;
    PaginaListaDemonstrativo *m_taxas = nullptr;
    QList<PaginaListaDemonstrativo *> m_planos;
};
