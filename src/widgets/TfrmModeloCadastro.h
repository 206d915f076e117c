#pragma once

#include <QKeySequence>
#include <QList>

#include "TfrmModBase.h"
#include "common/RegrasCadastro.h"

class QAction;
class QDataWidgetMapper;
class QLabel;
class QPushButton;
class QSqlTableModel;
class QToolBar;
class QelmError;

// The record-maintenance template. A derived window binds its table with DefineCadastro (an
// in-memory copy written back only by GravaCadastro or a deletion), maps its fields in pnlDados
// with MapeiaCampo, and provides AtualizaDados and AbreCadastro. The actions' availability,
// the title suffix, the origin and the count follow RegrasCadastro after every change.
class TfrmModeloCadastro : public TfrmModBase {
    Q_OBJECT

public:
    using Estado = RegrasCadastro::Estado;

    explicit TfrmModeloCadastro(QWidget *parent = nullptr);

    // All three true after creation; clearing them makes the window a viewer.
    void SetPermiteIncluir(bool permite);
    void SetPermiteAlterar(bool permite);
    void SetPermiteExcluir(bool permite);
    // On: runs actAdicionar at once; off: reads the table again (DatabaseError when it cannot)
    // and shows its first record.
    void SetModoInclusao(bool ligado);

    bool PermiteIncluir() const { return m_situacao.permiteIncluir; }
    bool PermiteAlterar() const { return m_situacao.permiteAlterar; }
    bool PermiteExcluir() const { return m_situacao.permiteExcluir; }
    bool ModoInclusao() const { return m_modoInclusao; }
    // The table has a column LG_NOVO: only records with "S" may then be changed or deleted.
    bool TemLgNovo() const { return m_situacao.temLgNovo; }
    // A record was deleted through the window.
    bool DadosAlterados() const { return m_dadosAlterados; }
    Estado EstadoCadastro() const { return m_situacao.estado; }

    // Opens the window browsing or inserting; answers the dialog's result.
    virtual int AbreCadastro(bool modoInclusao) = 0;

public slots:
    // Browsing: closes the window. Inserting or editing: cancels the edit, asking first when the
    // user changed a field; the window stays unless it was opened to insert or is being closed.
    void reject() override;

protected:
    // Binds the table (nullptr: none), reads it and shows its first record, browsing. Throws
    // DatabaseError when it cannot be read.
    void DefineCadastro(QSqlTableModel *cadastro);
    // Filters the table to the rows of filtro (built from keys of ours, never from typed text),
    // then binds it as DefineCadastro does; a failure to read it is shown, not thrown.
    void DefineCadastroFiltrado(QSqlTableModel *cadastro, const QString &filtro);
    // After DefineCadastro: binds a field of pnlDados to a column of the table and shows its value.
    void MapeiaCampo(QWidget *campo, const QString &coluna);
    QSqlTableModel *cadastro() const { return m_cadastro; }
    QDataWidgetMapper *mapeador() const { return m_mapeador; }
    int LinhaAtual() const;
    void MoveParaLinha(int linha);
    // The window's title without the state's suffix.
    void SetTitulo(const QString &titulo);

    // Writes the pending insert or edit in one transaction (the caller's, when one is open) and
    // goes back to browsing on the saved record. Throws DatabaseError with the driver's text.
    void GravaCadastro();
    // Refreshes whatever the window shows beyond the mapped fields.
    virtual void AtualizaDados() = 0;
    // The field an insert or edit starts on: by default the first of pnlDados that takes the cursor.
    virtual QWidget *PrimeiroCampo() const;
    // Re-evaluates the actions, panels and labels; derived windows may add their own rules.
    virtual void AtualizaAcoes();
    // The count the count label shows: the table's saved records unless a window counts otherwise.
    virtual int QuantidadeRegistros() const;
    static void MostraErro(const QelmError &erro);
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *observado, QEvent *evento) override;

    virtual void actAdicionarExecute();
    virtual void actExcluirExecute();
    virtual void actAlterarExecute();
    virtual void actAnteriorExecute();
    virtual void actProximoExecute();
    virtual void actPesquisarExecute() {}
    // By default saves without checks; windows validate first.
    virtual void actCadastrarExecute();
    virtual void actCancelarExecute();
    virtual void actSairExecute();

    QLabel *pnlTitulo = nullptr;
    QToolBar *barraFerramentas = nullptr;
    QWidget *pnlDados = nullptr; // without a layout: the derived window gives it one
    QLabel *lblOrigem = nullptr;
    QLabel *lblQuantidade = nullptr;
    QPushButton *btnConfirmar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QAction *actAdicionar = nullptr;
    QAction *actExcluir = nullptr;
    QAction *actAlterar = nullptr;
    QAction *actAnterior = nullptr;
    QAction *actProximo = nullptr;
    QAction *actPesquisar = nullptr;
    QAction *actCadastrar = nullptr;
    QAction *actCancelar = nullptr;
    QAction *actSair = nullptr;

private:
    QAction *acao(const char *nome, const QString &dica, const char *icone, void (TfrmModeloCadastro::*efeito)(),
                  const QList<QKeySequence> &atalhos = {});
    // After an action: an edit that has just begun watches what the user types and takes the
    // cursor to its first field.
    void acompanhaEdicao(bool editava);
    void vigiaCampos();
    void monta();
    void aplicaAlteracoes();
    void releTabela();

    QSqlTableModel *m_cadastro = nullptr;
    QDataWidgetMapper *m_mapeador = nullptr;
    RegrasCadastro::Situacao m_situacao;
    QString m_titulo;
    int m_colunaLgNovo = -1;
    int m_linhaAntesDaEdicao = 0;
    bool m_digitou = false; // the user changed a field since the edit began
    bool m_fechando = false; // the window manager asked the window to close
    bool m_modoInclusao = false;
    bool m_dadosAlterados = false;
};
