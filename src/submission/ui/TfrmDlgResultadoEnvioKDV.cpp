/*
 * Builds the window that closes a send run. When plans were sent, it shows read-only fields with
 * the protocol, date and counts, with a message below them. For the other two endings it shows
 * only the message, in a shorter window of fixed height. The wording comes from mensagem, which is
 * static, so the same text can be had without building the window.
 */
#include "TfrmDlgResultadoEnvioKDV.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/PtBr.h"

namespace {

// Each value goes in a read-only line edit rather than a label, so it can still be selected and
// copied, such as the protocol number.
QLineEdit *campo(const QString &valor, QWidget *parent)
{
    auto *edit = new QLineEdit(valor, parent);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TfrmDlgResultadoEnvioKDV::TfrmDlgResultadoEnvioKDV(Forma forma, QWidget *parent, const QString &protocolo,
                                                   const QDateTime &data, int enviados, int naoEnviados)
    : TfrmModBase(parent)
{
    setWindowTitle(QStringLiteral("Resultado do envio dos dados para KDV"));
    auto *layout = new QVBoxLayout(this);
    if (forma == Forma::Enviado) {
        auto *campos = new QFormLayout;
        campos->addRow(QStringLiteral("Número do protocolo de envio"), campo(protocolo, this));
        campos->addRow(QStringLiteral("Data do envio dos dados"), campo(PtBr::formatDateTime(data), this));
        campos->addRow(QStringLiteral("Total de planos enviados"), campo(QString::number(enviados), this));
        campos->addRow(QStringLiteral("Total de planos não enviados"),
                       campo(QString::number(naoEnviados), this));
        layout->addLayout(campos);
    }
    // The texts break lines with '\r'. A copy is made because replace changes the string in place,
    // and each '\r' becomes the '\n' that QLabel breaks on.
    auto *texto =
        new QLabel(QString(mensagem(forma, naoEnviados)).replace(QLatin1Char('\r'), QLatin1Char('\n')), this);
    texto->setObjectName(QStringLiteral("lblMensagem"));
    texto->setWordWrap(true);
    layout->addWidget(texto);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // Without the fields, only the message and OK need room, so the height is fixed at 180. The
    // width is then set to 520 at whatever height the window has.
    if (forma != Forma::Enviado)
        setFixedHeight(180);
    resize(520, height());
}

QString TfrmDlgResultadoEnvioKDV::mensagem(Forma forma, int naoEnviados)
{
    switch (forma) {
    case Forma::Enviado:
        // With naoEnviados at 0 the short success text is chosen. With, say, 3 not sent, the text
        // warns that two reports follow: first the plans sent, then the errors.
        return naoEnviados > 0
                   ? QStringLiteral("Existem alguns planos que não puderam ser enviados em virtude de "
                                    "problemas encontrados.\rSerá exibido o relatório dos planos enviados "
                                    "com sucesso e em seguida, o relatório dos erros encontrados.")
                   : QStringLiteral("Todos os planos foram enviados com sucesso.");
    case Forma::Erros:
        return QStringLiteral("Não foi possível enviar os planos em virtude de problemas encontrados.\r\r"
                              "Será exibido o relatório dos erros.");
    // Breaking out falls through to the text after the switch, which also answers any Forma value
    // not handled above.
    case Forma::NadaEnviado:
        break;
    }
    return QStringLiteral("Não existem dados para serem enviados à KDV.");
}
