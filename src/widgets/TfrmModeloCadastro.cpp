/*
 * Implements the record-maintenance window: a title, a toolbar of actions, a data panel whose
 * fields a QDataWidgetMapper binds to the current row of a QSqlTableModel, and a footer with the
 * origin, the count, Confirmar and Cancelar. Every action runs through acao's wrapper, which
 * re-evaluates availability through RegrasCadastro and starts watching typed input when an edit
 * begins. Inserts and edits stay in the model until GravaCadastro writes them in a transaction and
 * finds the saved row again by primary key; deletions are written at once. reject decides between
 * ending an edit and closing the window.
 */
#include "TfrmModeloCadastro.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/CommonFunctions.h"
#include "common/MyMessageDlg.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"

namespace {

// The primary key's values in a row; empty when the table has no primary key.
QVariantList chavePrimaria(const QSqlTableModel &tabela, int linha)
{
    // The values are read by field name, so they are in the same order as the index's fields and
    // two rows compare equal only when every key column matches.
    const QSqlIndex chave = tabela.primaryKey();
    const QSqlRecord registro = tabela.record(linha);
    QVariantList valores;
    for (int i = 0; i < chave.count(); ++i)
        valores.append(registro.value(chave.fieldName(i)));
    return valores;
}

} // namespace

TfrmModeloCadastro::TfrmModeloCadastro(QWidget *parent) : TfrmModBase(parent)
{
    m_mapeador = new QDataWidgetMapper(this);
    // With manual submit, typing only changes the widgets; values reach the model only when
    // GravaCadastro calls submit, so a cancelled edit never touches the model.
    m_mapeador->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    monta();
}

QAction *TfrmModeloCadastro::acao(const char *nome, const QString &dica, const char *icone,
                                  void (TfrmModeloCadastro::*efeito)(), const QList<QKeySequence> &atalhos)
{
    auto *a = new QAction(QIcon::fromTheme(QLatin1String(icone)), dica, this);
    a->setObjectName(QLatin1String(nome));
    a->setToolTip(dica);
    a->setShortcuts(atalhos);
    // Every toolbar action passes through this wrapper, so after any effect the actions are
    // re-evaluated. An edit that began only now is also noticed by comparing the state before and
    // after.
    connect(a, &QAction::triggered, this, [this, efeito] {
        const bool editava = m_situacao.estado != Estado::Consulta;
        (this->*efeito)();
        AtualizaAcoes();
        acompanhaEdicao(editava);
    });
    return a;
}

void TfrmModeloCadastro::acompanhaEdicao(bool editava)
{
    // The watching only starts on the move from browsing into an insert or edit, so an action
    // taken mid-edit does not reset m_digitou.
    if (m_situacao.estado == Estado::Consulta || editava)
        return;
    vigiaCampos();
    m_digitou = false;
    if (QWidget *campo = PrimeiroCampo())
        campo->setFocus(Qt::OtherFocusReason);
}

void TfrmModeloCadastro::vigiaCampos()
{
    // Only the signals of the user's own input count: what the window fills in is not typed.
    const char *vigiado = "qelmCampoVigiado";
    // Each newly found widget is marked with the dynamic property so it is connected once, even
    // across many edits; widgets a derived window adds later are picked up on the next edit.
    const auto digitou = [this] { m_digitou = true; };
    for (QWidget *campo : pnlDados->findChildren<QWidget *>()) {
        if (campo->property(vigiado).toBool())
            continue;
        campo->setProperty(vigiado, true);
        if (auto *texto = qobject_cast<QLineEdit *>(campo))
            connect(texto, &QLineEdit::textEdited, this, digitou);
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(campo))
            connect(memo, &QPlainTextEdit::modificationChanged, this, [this](bool mudou) { m_digitou |= mudou; });
        else if (auto *lista = qobject_cast<QComboBox *>(campo))
            connect(lista, &QComboBox::activated, this, digitou);
        else if (auto *marca = qobject_cast<QAbstractButton *>(campo); marca && marca->isCheckable())
            connect(marca, &QAbstractButton::clicked, this, digitou);
    }
}

QWidget *TfrmModeloCadastro::PrimeiroCampo() const
{
    // The walk follows the tab order starting after pnlDados and stops when it comes back round to
    // pnlDados or reaches the end of the chain. It skips widgets outside the panel, disabled,
    // hidden or not reachable by Tab, and answers nullptr when none qualifies.
    for (QWidget *campo = pnlDados->nextInFocusChain(); campo && campo != pnlDados;
         campo = campo->nextInFocusChain()) {
        // isVisibleTo(this) judges visibility relative to the window, so the test also works
        // before the window itself is shown.
        if (pnlDados->isAncestorOf(campo) && campo->isEnabled() && campo->isVisibleTo(this) &&
            (campo->focusPolicy() & Qt::TabFocus))
            return campo;
    }
    return nullptr;
}

void TfrmModeloCadastro::showEvent(QShowEvent *event)
{
    // Derived windows reword the hints after this template made them, so the keys join them here.
    for (QAction *a : {actAdicionar, actAlterar, actExcluir, actAnterior, actProximo, actPesquisar, actSair}) {
        // Sair has no shortcut of its own because Escape reaches reject through the dialog, so
        // Escape is named for it explicitly.
        const QList<QKeySequence> atalhos =
            a == actSair ? QList<QKeySequence>{QKeySequence(Qt::Key_Escape)} : a->shortcuts();
        QStringList teclas;
        for (const QKeySequence &atalho : atalhos)
            teclas.append(atalho.toString(QKeySequence::NativeText));
        const QString sufixo = QStringLiteral(" (") + teclas.join(QStringLiteral(" ou ")) + u')';
        // The suffix check keeps a window shown a second time from getting the keys twice; an
        // action with no keys gets no suffix.
        if (!teclas.isEmpty() && !a->toolTip().endsWith(sufixo))
            a->setToolTip(a->toolTip() + sufixo);
    }
    TfrmModBase::showEvent(event);
}

void TfrmModeloCadastro::monta()
{
    pnlTitulo = new QLabel(QStringLiteral(" Cadastrar"), this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    pnlTitulo->setFrameShape(QFrame::Panel);
    pnlTitulo->setFrameShadow(QFrame::Raised);
    QFont negrito = pnlTitulo->font();
    negrito.setBold(true);
    pnlTitulo->setFont(negrito);

    using T = TfrmModeloCadastro;
    using K = QKeySequence;
    actAdicionar = acao("actAdicionar", QStringLiteral("Incluir"), "list-add", &T::actAdicionarExecute,
                        {K(Qt::Key_Insert), K(Qt::CTRL | Qt::Key_N)});
    actAlterar =
        acao("actAlterar", QStringLiteral("Alterar"), "document-edit", &T::actAlterarExecute, {K(Qt::Key_F2)});
    actExcluir = acao("actExcluir", QStringLiteral("Excluir"), "edit-delete", &T::actExcluirExecute,
                      {K(Qt::CTRL | Qt::Key_Delete)});
    actAnterior = acao("actAnterior", QStringLiteral("Anterior"), "go-previous", &T::actAnteriorExecute,
                       {K(Qt::CTRL | Qt::Key_PageUp)});
    actProximo = acao("actProximo", QStringLiteral("Próximo"), "go-next", &T::actProximoExecute,
                      {K(Qt::CTRL | Qt::Key_PageDown)});
    actPesquisar = acao("actPesquisar", QStringLiteral("Pesquisar"), "edit-find", &T::actPesquisarExecute,
                        {K(Qt::CTRL | Qt::Key_F)});
    // Confirmar and Cancelar get no shortcut and are not on the toolbar; they are reached through
    // the footer buttons made from them below.
    actCadastrar = acao("actCadastrar", QStringLiteral("Confirmar"), "dialog-ok", &T::actCadastrarExecute);
    actCancelar = acao("actCancelar", QStringLiteral("Cancelar"), "dialog-cancel", &T::actCancelarExecute);
    // Escape reaches reject() as in every dialog: it leaves the window, or cancels an edit.
    actSair = acao("actSair", QStringLiteral("Sair"), "application-exit", &T::actSairExecute);

    barraFerramentas = new QToolBar(this);
    barraFerramentas->setObjectName(QStringLiteral("barraFerramentas"));
    barraFerramentas->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barraFerramentas->addActions({actAdicionar, actAlterar, actExcluir});
    barraFerramentas->addSeparator();
    barraFerramentas->addActions({actAnterior, actProximo, actPesquisar});
    barraFerramentas->addSeparator();
    barraFerramentas->addAction(actSair);

    pnlDados = new QWidget(this);
    pnlDados->setObjectName(QStringLiteral("pnlDados"));

    auto *pnlRodape = new QFrame(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    pnlRodape->setFrameShape(QFrame::StyledPanel);
    lblOrigem = new QLabel(pnlRodape);
    lblOrigem->setObjectName(QStringLiteral("lblOrigem"));
    lblQuantidade = new QLabel(pnlRodape);
    lblQuantidade->setObjectName(QStringLiteral("lblQuantidade"));
    btnConfirmar = new QPushButton(actCadastrar->icon(), actCadastrar->text(), pnlRodape);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnConfirmar->setToolTip(actCadastrar->toolTip());
    btnConfirmar->setDefault(true);
    // Closes with OK only when the record was saved; a refused save keeps the edit open.
    connect(btnConfirmar, &QPushButton::clicked, this, [this] {
        // Triggering the action, rather than calling the save, runs it through acao's wrapper so
        // availability and watching are updated too.
        actCadastrar->trigger();
        if (m_situacao.estado == Estado::Consulta)
            accept();
    });
    btnCancelar = new QPushButton(actCancelar->icon(), actCancelar->text(), pnlRodape);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setToolTip(actCancelar->toolTip());
    // Without auto-default, Enter in the window goes to Confirmar and not to the Cancelar button
    // that last had focus.
    btnCancelar->setAutoDefault(false);
    // Cancelar goes through reject, not straight to actCancelar, so the discard question and the
    // close rules apply to it as well.
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmModeloCadastro::reject);

    auto *rodape = new QHBoxLayout(pnlRodape);
    rodape->addWidget(lblOrigem);
    rodape->addWidget(lblQuantidade);
    rodape->addStretch();
    rodape->addWidget(btnConfirmar);
    rodape->addWidget(btnCancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlTitulo);
    layout->addWidget(barraFerramentas);
    layout->addWidget(pnlDados, 1);
    layout->addWidget(pnlRodape);
    AtualizaAcoes();
}

void TfrmModeloCadastro::SetPermiteIncluir(bool permite)
{
    m_situacao.permiteIncluir = permite;
    AtualizaAcoes();
}

void TfrmModeloCadastro::SetPermiteAlterar(bool permite)
{
    m_situacao.permiteAlterar = permite;
    AtualizaAcoes();
}

void TfrmModeloCadastro::SetPermiteExcluir(bool permite)
{
    m_situacao.permiteExcluir = permite;
    AtualizaAcoes();
}

void TfrmModeloCadastro::SetModoInclusao(bool ligado)
{
    m_modoInclusao = ligado;
    // The state before the change is needed so acompanhaEdicao can see whether an insert started
    // here.
    const bool editava = m_situacao.estado != Estado::Consulta;
    if (ligado) {
        // Inserting starts only when RegrasCadastro allowed Incluir at the last evaluation;
        // otherwise the flag is just stored.
        if (actAdicionar->isEnabled())
            actAdicionarExecute();
    } else {
        // Turning the mode off drops any pending insert through releTabela's revertAll, then
        // returns to browsing on the first row.
        releTabela();
        m_situacao.estado = Estado::Consulta;
        MoveParaLinha(0);
    }
    AtualizaAcoes();
    acompanhaEdicao(editava);
}

void TfrmModeloCadastro::SetTitulo(const QString &titulo)
{
    m_titulo = titulo;
    AtualizaAcoes();
}

void TfrmModeloCadastro::DefineCadastroFiltrado(QSqlTableModel *cadastro, const QString &filtro)
{
    cadastro->setFilter(filtro);
    // Only QelmError is caught here; the same call through DefineCadastro lets it reach the
    // caller.
    try {
        DefineCadastro(cadastro);
    } catch (const QelmError &erro) {
        MostraErro(erro);
    }
}

void TfrmModeloCadastro::DefineCadastro(QSqlTableModel *cadastro)
{
    m_cadastro = cadastro;
    m_situacao.temDados = cadastro != nullptr;
    // The column is reset first so that with no table, or before the table is read, no stale
    // LG_NOVO column is used.
    m_colunaLgNovo = -1;
    if (cadastro) {
        cadastro->setEditStrategy(QSqlTableModel::OnManualSubmit);
        m_mapeador->setModel(cadastro);
        releTabela();
        // indexOf answers -1 when the table has no LG_NOVO column, which turns temLgNovo off.
        m_colunaLgNovo = cadastro->record().indexOf(QStringLiteral("LG_NOVO"));
    }
    m_situacao.temLgNovo = m_colunaLgNovo >= 0;
    m_dadosAlterados = false;
    m_situacao.estado = Estado::Consulta;
    MoveParaLinha(0);
}

void TfrmModeloCadastro::MapeiaCampo(QWidget *campo, const QString &coluna)
{
    // fieldIndex needs a bound table, so this must come after DefineCadastro; a column name that
    // does not exist gives the section -1.
    m_mapeador->addMapping(campo, m_cadastro->fieldIndex(coluna));
    m_mapeador->revert(); // addMapping alone leaves the field empty until the next move
    campo->installEventFilter(this); // after the mapper's own, so it sees the keys first
}

bool TfrmModeloCadastro::eventFilter(QObject *observado, QEvent *evento)
{
    // The mapper would take Escape in a mapped field to undo that field alone; it ends the edit here.
    auto *campo = qobject_cast<QWidget *>(observado);
    // Only widgets the mapper actually maps are treated this way; Escape elsewhere follows the
    // dialog's usual path to reject.
    if (evento->type() == QEvent::KeyPress && campo && m_mapeador->mappedSection(campo) >= 0 &&
        static_cast<QKeyEvent *>(evento)->matches(QKeySequence::Cancel)) {
        reject();
        return true;
    }
    return TfrmModBase::eventFilter(observado, evento);
}

void TfrmModeloCadastro::releTabela()
{
    if (!m_cadastro)
        return;
    // Pending inserts, edits and deletions are discarded before the table is read again.
    m_cadastro->revertAll();
    // A failed select is turned into DatabaseError with the driver's text; the caller either
    // catches it or lets it propagate.
    if (!m_cadastro->select())
        throw DatabaseError(SqlConnection::errorText(m_cadastro->lastError()));
    // The count and the last-record rule need every row, not the first batch.
    while (m_cadastro->canFetchMore())
        m_cadastro->fetchMore();
}

int TfrmModeloCadastro::LinhaAtual() const
{
    return m_mapeador->currentIndex();
}

void TfrmModeloCadastro::MoveParaLinha(int linha)
{
    // The row is clamped into range. With 12 rows, 15 becomes 11 and -1 becomes 0. An empty or
    // unbound table keeps the mapper's index, and the labels and actions are still refreshed.
    if (m_cadastro && m_cadastro->rowCount() > 0)
        m_mapeador->setCurrentIndex(std::clamp(linha, 0, m_cadastro->rowCount() - 1));
    AtualizaDados();
    AtualizaAcoes();
}

void TfrmModeloCadastro::AtualizaAcoes()
{
    RegrasCadastro::Situacao situacao = m_situacao;
    // -1 stands for no current record when the table is empty or unbound, so RegrasCadastro sees
    // no row to act on.
    situacao.linha = m_cadastro && m_cadastro->rowCount() > 0 ? LinhaAtual() : -1;
    situacao.total = m_cadastro ? m_cadastro->rowCount() : 0;
    // LG_NOVO is read from the current row as text, so the rules and the origin label can compare
    // it with "S".
    if (m_colunaLgNovo >= 0 && situacao.linha >= 0)
        situacao.lgNovo = m_cadastro->index(situacao.linha, m_colunaLgNovo).data().toString();

    const RegrasCadastro::Acoes acoes = RegrasCadastro::Disponibilidade(situacao);
    actAdicionar->setEnabled(acoes.actAdicionar);
    actExcluir->setEnabled(acoes.actExcluir);
    actAlterar->setEnabled(acoes.actAlterar);
    actAnterior->setEnabled(acoes.actAnterior);
    actProximo->setEnabled(acoes.actProximo);
    actPesquisar->setEnabled(acoes.actPesquisar);
    actCadastrar->setEnabled(acoes.actCadastrar);
    actCancelar->setEnabled(acoes.actCancelar);
    actSair->setEnabled(acoes.actSair);
    btnConfirmar->setEnabled(acoes.actCadastrar);
    btnCancelar->setEnabled(acoes.actCancelar);
    // The data panel takes input only when the rules allow it, which in effect locks the mapped
    // fields while browsing.
    pnlDados->setEnabled(acoes.painelDadosAceitaEntrada);

    setWindowTitle(m_titulo + RegrasCadastro::SufixoTitulo(situacao.estado));
    const RegrasCadastro::Origem origem = RegrasCadastro::TextoOrigem(situacao.temLgNovo, situacao.lgNovo);
    lblOrigem->setText(origem.texto);
    QPalette cor = lblOrigem->palette();
    cor.setColor(QPalette::WindowText, origem.cor);
    lblOrigem->setPalette(cor);
    lblQuantidade->setText(RegrasCadastro::TextoQuantidade(QuantidadeRegistros()));
}

int TfrmModeloCadastro::QuantidadeRegistros() const
{
    if (!m_cadastro)
        return 0;
    // A record being inserted is not counted until it is saved.
    return m_cadastro->rowCount() - (m_situacao.estado == Estado::Inclusao ? 1 : 0);
}

void TfrmModeloCadastro::aplicaAlteracoes()
{
    QSqlDatabase db = m_cadastro->database();
    // When the caller already holds a transaction, the writes join it and the caller ends it.
    const bool propria = db.transaction();
    if (!m_cadastro->submitAll()) {
        const QString erro = SqlConnection::errorText(m_cadastro->lastError());
        if (propria)
            db.rollback();
        throw DatabaseError(erro);
    }
    // A failed commit is rolled back and the table is read again, so the model does not keep
    // showing rows that were not stored.
    if (propria && !db.commit()) {
        const QString erro = SqlConnection::errorText(db.lastError());
        db.rollback();
        releTabela();
        throw DatabaseError(erro);
    }
    // submitAll reads the table again, which may load only a first batch; fetching the rest keeps
    // the row count and navigation over every row.
    while (m_cadastro->canFetchMore())
        m_cadastro->fetchMore();
}

void TfrmModeloCadastro::GravaCadastro()
{
    if (!m_cadastro)
        return;
    // The mapped widgets' values are copied into the model first, and the key is taken after, so a
    // key typed in the form counts.
    m_mapeador->submit();
    int linha = LinhaAtual();
    const QVariantList chave = chavePrimaria(*m_cadastro, linha);
    aplicaAlteracoes();
    // The state becomes browsing only after the write succeeds; when aplicaAlteracoes throws, the
    // insert or edit stays open with the user's values.
    m_situacao.estado = Estado::Consulta;
    // Rereading the table can change row order, so the saved record is found again by key. For
    // example, a record saved at row 5 whose key now sorts to row 2 is shown at row 2. Without a
    // key or a match the old index is kept, and MoveParaLinha clamps it.
    for (int i = 0; !chave.isEmpty() && i < m_cadastro->rowCount(); ++i) {
        if (chavePrimaria(*m_cadastro, i) == chave) {
            linha = i;
            break;
        }
    }
    MoveParaLinha(linha);
}

void TfrmModeloCadastro::MostraErro(const QelmError &erro)
{
    MyMessageDlg(TraduzErro(erro), Prompter::Kind::Error, Prompter::Ok);
}

void TfrmModeloCadastro::actAdicionarExecute()
{
    if (!m_cadastro)
        return;
    // The current row is remembered so that cancelling can return to it.
    m_linhaAntesDaEdicao = LinhaAtual();
    const int nova = m_cadastro->rowCount();
    // The empty row is appended at the end. With 7 rows the new record is row 7, and the mapper
    // moves to it so the fields start blank.
    m_cadastro->insertRow(nova);
    m_situacao.estado = Estado::Inclusao;
    m_mapeador->setCurrentIndex(nova);
}

void TfrmModeloCadastro::actExcluirExecute()
{
    const int linha = LinhaAtual();
    if (!m_cadastro || linha < 0)
        return;
    try {
        // Under manual submit the removal only marks the row; aplicaAlteracoes writes it, and on
        // failure revertAll brings the row back.
        m_cadastro->removeRow(linha);
        aplicaAlteracoes();
    } catch (const QelmError &erro) {
        m_cadastro->revertAll();
        MostraErro(erro);
        return;
    }
    m_dadosAlterados = true;
    // Staying on the same index shows the next record. Deleting the last of 5 rows (index 4) moves
    // to index 3, and deleting the only row leaves nothing to show.
    MoveParaLinha(linha);
}

void TfrmModeloCadastro::actAlterarExecute()
{
    m_linhaAntesDaEdicao = LinhaAtual();
    // Only the state changes; the wrapper's AtualizaAcoes then enables pnlDados under the rules
    // for an edit.
    m_situacao.estado = Estado::Alteracao;
}

void TfrmModeloCadastro::actAnteriorExecute()
{
    MoveParaLinha(LinhaAtual() - 1);
}

void TfrmModeloCadastro::actProximoExecute()
{
    MoveParaLinha(LinhaAtual() + 1);
}

void TfrmModeloCadastro::actCadastrarExecute()
{
    try {
        GravaCadastro();
    } catch (const QelmError &erro) {
        MostraErro(erro);
    }
}

void TfrmModeloCadastro::actCancelarExecute()
{
    if (m_cadastro)
        m_cadastro->revertAll();
    // revertAll drops an appended insert row as well, so m_linhaAntesDaEdicao points into the
    // table as it was before the edit.
    m_situacao.estado = Estado::Consulta;
    // Setting the row again also puts the saved values back into the mapped fields.
    MoveParaLinha(m_linhaAntesDaEdicao);
}

void TfrmModeloCadastro::actSairExecute()
{
    reject();
}

void TfrmModeloCadastro::reject()
{
    if (m_situacao.estado != Estado::Consulta) {
        // The question is asked only when the user really changed a field since the edit began; a
        // "No" leaves the edit open and the window up.
        if (m_digitou &&
            MyMessageDlg(QStringLiteral("As informações digitadas não foram gravadas. Deseja descartá-las?"),
                         Prompter::Kind::Confirmation, Prompter::Yes | Prompter::No) != Prompter::ResultYes)
            return;
        // This is read before the cancel, because actCancelar returns the state to browsing.
        const bool inclusaoPedida = m_modoInclusao && m_situacao.estado == Estado::Inclusao;
        actCancelar->trigger();
        // Escape and Cancelar end the edit, not the window; a window opened only for this insert, or
        // closed by the window manager, goes.
        if (!inclusaoPedida && !m_fechando)
            return;
    }
    TfrmModBase::reject();
}

void TfrmModeloCadastro::closeEvent(QCloseEvent *event)
{
    // QDialog's closeEvent calls reject, so the flag is raised only for that call; it tells reject
    // the close came from the window manager, which lets the window go after the edit is
    // cancelled.
    m_fechando = true;
    TfrmModBase::closeEvent(event);
    m_fechando = false;
}
