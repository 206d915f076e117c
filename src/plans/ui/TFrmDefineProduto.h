#pragma once

#include <QVariantMap>

#include "plans/DefinicaoProduto.h"
#include "plans/EscolhaAdequacao.h"
#include "reports/ReportServices.h"
#include "widgets/TfrmModBase.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class ModeloProdutosDesdobrados;
class TFrmNovosProdutos;
struct ContextoAdequacao;

// The product definition of one registered plan: the plan as it is, what its lot asks to change,
// the questions that decide its new products, and their beneficiary counts. One window serves a
// whole adaptation session.
class TFrmDefineProduto : public TfrmModBase, private EscolhaAdequacao {
    Q_OBJECT

public:
    TFrmDefineProduto(ReportServices servicos, ContextoAdequacao &contexto, TFrmNovosProdutos &novosProdutos,
                      QWidget *parent = nullptr);

    // Shows the window modally for a row of the adaptation list; adequado: the plan has its
    // products already, so the fields to change are not highlighted.
    void Mostra(const QVariantMap &plano, bool adequado);
    // "Inicia Alteração".
    void IniciaAlteracao();

    // Escape: the decision is cancelled, then the window closes as any close does.
    void reject() override;
    // Every close: refused while a product lacks a valid beneficiary count.
    void done(int resultado) override;

private:
    void escolheOpcoes(OpcoesContrato &opcoes) override;
    void escolheAbrangencia(DefineAbrangencia &abrangencia) override;
    void mostraNotas(const QVariantMap &plano, bool adequado);
    void escondeNotas();
    void recarregaProdutos();

    ReportServices m_servicos;
    ContextoAdequacao &m_contexto;
    TFrmNovosProdutos &m_novosProdutos;
    DefinicaoProduto m_definicao;
    QString m_nrRegPlano;
    ModeloProdutosDesdobrados *m_modelo;
    QTableView *m_grade;
    QLineEdit *m_registro;
    QLineEdit *m_nome;
    QLineEdit *m_segmentacao;
    QLineEdit *m_contratacao;
    QLineEdit *m_abrangencia;
    QPlainTextEdit *m_notaSegmentacao;
    QPlainTextEdit *m_notaContratacao;
    QPlainTextEdit *m_notaAbrangencia;
};
