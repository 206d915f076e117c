#pragma once

#include <QSet>

#include "reports/ReportServices.h"
#include "widgets/TfrmModeloCadastro.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class PainelAtributoClausula;
class TdmClausula;

// The operator's contractual clauses, browsed, searched and printed only: clauses come from the
// regulator's publications, the older system and base updates, never from this window.
class TfrmCadClausula : public TfrmModeloCadastro {
    Q_OBJECT

public:
    TfrmCadClausula(const ReportServices &servicos, TdmClausula &clausula, QWidget *parent = nullptr);
    ~TfrmCadClausula() override;

    int AbreCadastro(bool modoInclusao) override;

    QComboBox *cbxTema = nullptr;
    QLineEdit *edtTipoTema = nullptr;
    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtIdentificacao = nullptr;
    QPlainTextEdit *memTexto = nullptr;
    QPlainTextEdit *memEntendimento = nullptr;
    QLabel *lblPublicado = nullptr;
    QLabel *lblStatus = nullptr;
    PainelAtributoClausula *pnlAtributo = nullptr;
    QAction *actPlanos = nullptr;
    QAction *actImportar = nullptr;
    QAction *actImprimir = nullptr;

public slots:
    void done(int resultado) override;

protected:
    void AtualizaDados() override;
    void AtualizaAcoes() override;
    void actPesquisarExecute() override;

private:
    void montaCampos();
    void mostraStatus(const QVariantMap &clausula);
    void imprime();

    ReportServices m_servicos;
    TdmClausula &m_clausula;
    QSet<int> m_vinculadas; // clauses tied to some plan
};
