#pragma once

#include <QWidget>

#include "reports/ReportServices.h"

class ModeloLinhas;
class QAction;
class QMenu;
class QTableView;
class VerificacaoVinculo;

// The page "Verificação de Vínculo": the plans whose network may change and the links of the
// current one, their removal and new date, the check for plans without a network and the reports.
class PaginaVerificacaoVinculo : public QWidget {
    Q_OBJECT

public:
    PaginaVerificacaoVinculo(VerificacaoVinculo &verificacao, ReportServices servicos, QWidget *parent = nullptr);

    // Reads the plans again and shows the links of the first.
    void Carrega();
    QTableView *grade(const QString &nome) const;
    QMenu *menuRelatorios() const { return m_menuRelatorios; }

    void ExcluiVinculos();
    void AlteraData();

signals:
    void status(const QString &texto, bool negrito);

private:
    void carregaVinculos();
    void habilita();
    void mostraRelatorio(const QString &relatorio);
    void relatorioPlanosSemVinculo();
    QList<QVariantMap> vinculosMarcados() const;

    VerificacaoVinculo &m_verificacao;
    ReportServices m_servicos;
    ModeloLinhas *m_planos;
    ModeloLinhas *m_vinculos;
    QTableView *m_dbgProdutosGerais;
    QTableView *m_dbgVincEstabSaude;
    QAction *m_actExcluirVinculo;
    QAction *m_actAtualizaData;
    QMenu *m_menuRelatorios;
};
