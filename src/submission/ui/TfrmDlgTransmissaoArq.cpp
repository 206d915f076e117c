/*
 * Asks for the transmission password and hands it to a TransmissaoArquivo built from the
 * connection, export module, operator and sends given to the constructor. The constructor puts
 * fixed instructions, the password field and a hidden red failure label inside the base dialog's
 * pnlConteudo, and wires btnConfirma to Confirmar. Each Confirmar asks m_transmissao to confirm,
 * shows any failure text it reports, and then either accepts the dialog or keeps it open for
 * another try. On a failed try it also lists the file's problems in a TfrmErrosGenericos window.
 * The caller reads the outcome afterwards through transmissao().
 */
#include "TfrmDlgTransmissaoArq.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "reports/ui/TfrmErrosGenericos.h"

namespace {

// Plain text format, so the content is never taken as rich-text markup, whatever characters it
// holds.
QLabel *texto(const QString &conteudo, QWidget *parent)
{
    auto *label = new QLabel(conteudo, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TfrmDlgTransmissaoArq::TfrmDlgTransmissaoArq(TDmConexao &conexao, TDmExportacao &exportacao,
                                             const TOperadora &operadora, const QList<TEnvio> &envios,
                                             QWidget *parent)
    : TfrmModDialogo(parent), m_operadora(operadora), m_transmissao(conexao, exportacao, operadora, envios)
{
    setWindowTitle(QStringLiteral("Enviar arquivo para a KDV"));
    auto *atencao = texto(
        QStringLiteral("Leia com atenção as instruções a seguir, antes de fazer a Transmissão de Dados."),
        pnlConteudo);
    QFont negrito = atencao->font();
    negrito.setBold(true);
    atencao->setFont(negrito);
    auto *instrucoes = texto(
        QStringLiteral(
            "1. Verifique se a porta 80 e as portas de 20000 a 20019 estão liberadas para conexões TCP/IP "
            "com o servidor de recepção da KDV (transmissao.kdv.gov.br);\n"
            "2. Certifique-se de que os seguintes softwares não estejam em funcionamento\n"
            "    (o serviço deve estar parado) em seu computador: MS-IIS, MS-PWS,\n"
            "    MS-SQL Server (versão Servidor), ou qualquer software possa interferir em\n"
            "    conexões do tipo Socket (TCP);\n"
            "3. Utilize a senha correta (nova senha), a mesma utilizada para a emissão de boletos e "
            "demais serviços da KDV."),
        pnlConteudo);
    instrucoes->setWordWrap(true);

    // Masked entry; its text is read only when Confirmar runs.
    m_edSenha = new QLineEdit(pnlConteudo);
    m_edSenha->setObjectName(QStringLiteral("edSenha"));
    m_edSenha->setEchoMode(QLineEdit::Password);
    auto *senha = new QHBoxLayout;
    senha->addWidget(texto(QStringLiteral("Senha: "), pnlConteudo));
    senha->addWidget(m_edSenha, 1);

    // Starts empty and hidden. Confirmar fills it and shows it only when the transmission reports
    // a failure text.
    m_lblFalha = texto(QString(), pnlConteudo);
    m_lblFalha->setObjectName(QStringLiteral("lblFalha"));
    m_lblFalha->setWordWrap(true);
    m_lblFalha->setStyleSheet(QStringLiteral("color: red"));
    m_lblFalha->hide();

    auto *layout = new QVBoxLayout(pnlConteudo);
    layout->addWidget(atencao);
    layout->addWidget(instrucoes);
    layout->addWidget(texto(QStringLiteral("Informe no quadro abaixo a senha de transmissão:"), pnlConteudo));
    layout->addWidget(
        texto(QStringLiteral("(Atenção: considerar diferentes maiúsculas e minúsculas)"), pnlConteudo));
    layout->addLayout(senha);
    layout->addWidget(m_lblFalha);

    btnConfirma->setObjectName(QStringLiteral("actConfirmar"));
    btnConfirma->setToolTip(QStringLiteral("confirmar"));
    btnCancelar->setObjectName(QStringLiteral("actCancelar"));
    btnCancelar->setToolTip(QStringLiteral("cancelar"));
    // Confirm runs Confirmar instead of closing directly, so the dialog only closes through accept
    // when the send succeeded.
    connect(btnConfirma, &QPushButton::clicked, this, &TfrmDlgTransmissaoArq::Confirmar);
    resize(560, 360);
}

void TfrmDlgTransmissaoArq::showEvent(QShowEvent *event)
{
    TfrmModDialogo::showEvent(event);
    // Focus is set after the base class's show handling, so the password field takes the keyboard
    // each time the dialog appears.
    m_edSenha->setFocus();
}

void TfrmDlgTransmissaoArq::Confirmar()
{
    // The window id goes as text alongside the password. The returned flag alone decides whether
    // the dialog accepts.
    const bool enviado = m_transmissao.Confirma(m_edSenha->text(), QString::number(winId()));
    // Each '\r' in the failure text becomes '\n' for the label. The label is visible only while
    // there is such a text, so a try that reports nothing hides the previous try's message.
    m_lblFalha->setText(QString(m_transmissao.falhaEnvio()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    m_lblFalha->setVisible(!m_transmissao.falhaEnvio().isEmpty());
    if (enviado) {
        accept();
        return;
    }
    // Ready for the password to be typed again.
    m_edSenha->selectAll();
    m_edSenha->setFocus();
    // Only a failed try that left file problems opens the list, modally on top of this dialog.
    if (!m_transmissao.problemasArquivo().vazio())
        mostraProblemasArquivo();
}

void TfrmDlgTransmissaoArq::mostraProblemasArquivo()
{
    const ProblemasArquivo &problemas = m_transmissao.problemasArquivo();
    TfrmErrosGenericos lista(m_operadora, this);
    lista.DefineTitulo(QStringLiteral("Problemas no arquivo de envio; o arquivo não foi enviado"));
    for (const ProblemasArquivo::Problema &problema : problemas.lista())
        lista.AdicionaErro(problema.texto());
    // The problems object may hold fewer entries than its total. The remainder goes in one last
    // line: a total of 120 with 100 listed adds "... e mais 20 problema(s)".
    if (problemas.total() > problemas.lista().size())
        lista.AdicionaErro(QStringLiteral("... e mais %1 problema(s)").arg(problemas.total() - problemas.lista().size()));
    lista.exec();
}
