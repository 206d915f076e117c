/*
 * Builds the parts that both conciliation pages put together: the column lists for their
 * ModeloLinhas grids, the header and selection layouts, and Executa, through which a page runs an
 * action. The layouts are returned without a parent for the page to install, while the widgets
 * placed in them belong to the page or the caller that passed them.
 */
#include "PartesConciliacao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/CommonFunctions.h"
#include "common/ErrorTranslation.h"
#include "common/MyMessageDlg.h"
#include "platform/QelmError.h"
#include "widgets/CursorEspera.h"
#include "widgets/NovoBotao.h"
#include "widgets/NovoTitulo.h"

namespace PartesConciliacao {

namespace {

// This formatter for registration columns is shared by the note list and the plan list.
QString registro(const QVariant &valor)
{
    return FormataRegistroPlano(valor.toString());
}

} // namespace

QList<ModeloLinhas::Coluna> Notas(const QString &tituloPlano)
{
    // Each column is a caption, a field name and, where present, the formatter for its value.
    return {{QStringLiteral("Protocolo de incorporação"), QStringLiteral("NR_PROTOCOLO")},
            {QStringLiteral("Data"), QStringLiteral("DT_PROTOCOLO"), ModeloLinhas::textoData},
            {QStringLiteral("Nº Registro na NTA"), QStringLiteral("NR_REG_PLANO_NTA"), registro},
            {tituloPlano, QStringLiteral("NM_PLANO_NTA")},
            {QStringLiteral("Arquivo"), QStringLiteral("NM_ARQV")},
            {QStringLiteral("Abrangência do Preço"), QStringLiteral("ID_ABRG")}};
}

QList<ModeloLinhas::Coluna> Planos(bool emVinculos)
{
    // emVinculos changes only the captions of the name, coverage and segmentation columns; the
    // fields and their order stay the same, so both variants read the same rows.
    return {{QStringLiteral("Registro do Plano"), QStringLiteral("NR_REG_PLANO"), registro},
            {emVinculos ? QStringLiteral("Nome Comercial do Plano") : QStringLiteral("Nome comercial do plano"),
             QStringLiteral("NM_PLANO")},
            {QStringLiteral("Dt.Registro"), QStringLiteral("DT_REGISTRO"), ModeloLinhas::textoData},
            {emVinculos ? QStringLiteral("Abrangência") : QStringLiteral("Abrangência Geográfica"),
             QStringLiteral("DE_ABRANGENCIA")},
            {QStringLiteral("Contratação"), QStringLiteral("DE_TIPO_CONTRATO")},
            {emVinculos ? QStringLiteral("Segmentação") : QStringLiteral("Segmentação Assistencial"),
             QStringLiteral("DE_SEGMENTACAO")}};
}

QBoxLayout *Cabecalho(const QString &titulo, const QString &nomeVoltar, QWidget *pagina,
                      const std::function<void()> &voltar)
{
    QPushButton *botao = NovoBotao(QStringLiteral("voltar"), nomeVoltar, pagina,
                                   QStringLiteral("voltar ao passo anterior"));
    // Turning autoDefault off keeps this button from becoming the default button that Enter
    // presses in a dialog.
    botao->setAutoDefault(false);
    // Using pagina as the context object ties the connection to the page's lifetime.
    QObject::connect(botao, &QPushButton::clicked, pagina, voltar);
    auto *layout = new QHBoxLayout;
    // The title takes stretch factor 1, which pushes the back button to the right edge.
    layout->addWidget(NovoTitulo(titulo, QString(), pagina), 1);
    layout->addWidget(botao);
    return layout;
}

QBoxLayout *Selecao(QWidget *vinculados, QPushButton *adiciona, QPushButton *retira, QWidget *disponiveis)
{
    auto *botoes = new QVBoxLayout;
    botoes->addStretch();
    for (QPushButton *botao : {adiciona, retira}) {
        // The tooltip copies the button's text, so captions must be set before this call.
        botao->setToolTip(botao->text());
        botao->setAutoDefault(false);
        botoes->addWidget(botao);
    }
    botoes->addStretch();
    auto *layout = new QHBoxLayout;
    layout->addWidget(vinculados, 1);
    layout->addLayout(botoes);
    layout->addWidget(disponiveis, 1);
    return layout;
}

bool Executa(const std::function<bool()> &acao)
{
    try {
        // The wait cursor is restored when espera is destroyed, on return or during unwinding, so
        // it is gone before any error box appears.
        const CursorEspera espera;
        return acao();
    } catch (const QelmError &erro) {
        // Only QelmError is caught here; any other exception passes on to the caller.
        const TraducaoErro traducao = TraduzMensagemErro(erro.text());
        MyMessageDlg(traducao.texto, traducao.tipo, Prompter::Ok);
    }
    return false;
}

} // namespace PartesConciliacao
