/*
 * Builds the form for one technical note and moves a note between a stored row and the fields.
 * mostra fills the fields from a QVariantMap of TB_NOTA_TECNICA columns, and edicao reads them
 * back into a CadastroNotaTecnica::Edicao. limpaParaInclusao, preparaAlteracao and reabilita
 * decide which of the plan name, the registration and the coverage can be edited in each mode. The
 * coverage is two radio buttons that stand for the stored codes Unica and Regionalizada, and
 * focaCampo puts the cursor on the field that a refused save names.
 */
#include "PainelNotaTecnica.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/CommonFunctions.h"
#include "platform/PtBr.h"

namespace {

// These are the ID_ABRG codes of the two radio buttons. defineAbrangencia and edicao both compare
// against them, so a stored code that is neither leaves both buttons unchecked.
const QString Unica = QStringLiteral("UNICA");
const QString Regionalizada = QStringLiteral("REGIONALIZADA");

// A tamanho of zero or less keeps Qt's default maximum length; that case is used for the masked
// fields, where the mask already bounds the input.
QLineEdit *campo(const char *nome, int tamanho, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(nome));
    if (tamanho > 0)
        edit->setMaxLength(tamanho);
    return edit;
}

// The file-name hint: the format part of the length message, with line breaks the tooltip shows.
QString dicaArquivo()
{
    const QString &mensagem = CadastroNotaTecnica::FormatoArquivo;
    // The message is cut from the "FORMATO PADRÃO:" marker onward, and each CR becomes an LF so
    // the tooltip breaks its lines.
    return mensagem.mid(mensagem.indexOf(QStringLiteral("FORMATO PADRÃO:"))).replace(u'\r', u'\n');
}

} // namespace

PainelNotaTecnica::PainelNotaTecnica(QWidget *parent) : QWidget(parent)
{
    auto *gbxNotaEnviada = new QGroupBox(QStringLiteral("Nota Técnica Enviada:"), this);
    gbxNotaEnviada->setObjectName(QStringLiteral("gbxNotaEnviada"));
    edtNrProtocolo = campo("edtNrProtocolo", 30, gbxNotaEnviada);
    edtNrProtocolo->setToolTip(QStringLiteral("Nº do Protocolo recebido ao enviar a Nota Técnica."));
    edtDtProtocolo = campo("edtDtProtocolo", 0, gbxNotaEnviada);
    // The '9' mask characters require a digit in each place, in a two, two and four digit shape,
    // with blanks shown as underscores; edicao hands the whole text to PtBr::parseDate.
    edtDtProtocolo->setInputMask(QStringLiteral("99/99/9999;_"));
    edtDtProtocolo->setMaximumWidth(110);
    auto *notaEnviada = new QFormLayout(gbxNotaEnviada);
    notaEnviada->addRow(QStringLiteral("Protocolo de Incorporação:"), edtNrProtocolo);
    notaEnviada->addRow(QStringLiteral("Data do Protocolo:"), edtDtProtocolo);

    auto *gbxArquivo = new QGroupBox(QStringLiteral("Arquivo Enviado:"), this);
    gbxArquivo->setObjectName(QStringLiteral("gbxArquivo"));
    edtNmArqv = campo("edtNmArqv", 150, gbxArquivo);
    edtNmArqv->setToolTip(dicaArquivo());
    edtNmPlanoNta = campo("edtNmPlanoNta", 100, gbxArquivo);
    // The plan name is never typed: only mostra fills it, from the stored row.
    edtNmPlanoNta->setReadOnly(true);
    edtNrRegPlanoNta = campo("edtNrRegPlanoNta", 0, gbxArquivo);
    // The registration is nine digits under punctuation; edicao strips the punctuation with
    // SomenteDigitos, and mostra adds it back through FormataRegistroPlano.
    edtNrRegPlanoNta->setInputMask(QStringLiteral("999.999/99-9;_"));
    edtNrRegPlanoNta->setMaximumWidth(110);
    // The coverage buttons sit in their own group box so habilitaRegistro can enable or disable
    // both with one call.
    rdgAbrangencia = new QGroupBox(QStringLiteral("Abrangência de Preço:"), gbxArquivo);
    rdgAbrangencia->setObjectName(QStringLiteral("rdgAbrangencia"));
    rbUnica = new QRadioButton(QStringLiteral("Única"), rdgAbrangencia);
    rbUnica->setObjectName(QStringLiteral("rbUnica"));
    rbRegionalizada = new QRadioButton(QStringLiteral("Regionalizada"), rdgAbrangencia);
    rbRegionalizada->setObjectName(QStringLiteral("rbRegionalizada"));
    auto *abrangencia = new QHBoxLayout(rdgAbrangencia);
    abrangencia->addWidget(rbUnica);
    abrangencia->addWidget(rbRegionalizada);
    abrangencia->addStretch();
    auto *arquivo = new QFormLayout(gbxArquivo);
    arquivo->addRow(QStringLiteral("Nome do Arquivo:"), edtNmArqv);
    arquivo->addRow(QStringLiteral("Nome do Plano:"), edtNmPlanoNta);
    arquivo->addRow(QStringLiteral("Registro do Plano:"), edtNrRegPlanoNta);
    arquivo->addRow(rdgAbrangencia);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbxNotaEnviada);
    layout->addWidget(gbxArquivo);
    layout->addStretch();
}

void PainelNotaTecnica::mostra(const QVariantMap &nota)
{
    edtNrProtocolo->setText(nota.value(QStringLiteral("NR_PROTOCOLO")).toString());
    // The stored text is read through PtBr::fromDbText, and only its date part is formatted for
    // the masked field.
    edtDtProtocolo->setText(
        PtBr::formatDate(PtBr::fromDbText(nota.value(QStringLiteral("DT_PROTOCOLO")).toString()).date()));
    edtNmArqv->setText(nota.value(QStringLiteral("NM_ARQV")).toString());
    edtNmPlanoNta->setText(nota.value(QStringLiteral("NM_PLANO_NTA")).toString());
    edtNrRegPlanoNta->setText(FormataRegistroPlano(nota.value(QStringLiteral("NR_REG_PLANO_NTA")).toString()));
    defineAbrangencia(nota.value(QStringLiteral("ID_ABRG")).toString());
}

void PainelNotaTecnica::limpaParaInclusao()
{
    // For every key, an empty map answers a null QVariant, whose text is empty; so each field
    // clears, and defineAbrangencia, matching neither code, leaves both buttons unchecked.
    mostra({});
    reabilita();
    // reabilita enables everything, so the plan name is greyed again afterwards, because an insert
    // never types it.
    edtNmPlanoNta->setEnabled(false);
}

void PainelNotaTecnica::preparaAlteracao(bool registroAlteravel)
{
    edtNmPlanoNta->setEnabled(false);
    // Only the registration and the coverage depend on the caller; the plan name stays greyed in
    // every alteration.
    habilitaRegistro(registroAlteravel);
}

void PainelNotaTecnica::reabilita()
{
    // This undoes both edit modes: after a save or a cancel, every field that an edit could have
    // disabled is enabled again.
    habilitaRegistro(true);
    edtNmPlanoNta->setEnabled(true);
}

void PainelNotaTecnica::habilitaRegistro(bool habilita)
{
    edtNrRegPlanoNta->setEnabled(habilita);
    rdgAbrangencia->setEnabled(habilita);
}

void PainelNotaTecnica::defineAbrangencia(const QString &idAbrg)
{
    // Both buttons off means "none chosen", which an exclusive group would not allow.
    rbUnica->setAutoExclusive(false);
    rbRegionalizada->setAutoExclusive(false);
    rbUnica->setChecked(idAbrg == Unica);
    rbRegionalizada->setChecked(idAbrg == Regionalizada);
    // Exclusivity is restored only after both states are set, so later clicks by the user switch
    // between the two buttons again.
    rbUnica->setAutoExclusive(true);
    rbRegionalizada->setAutoExclusive(true);
}

CadastroNotaTecnica::Edicao PainelNotaTecnica::edicao() const
{
    CadastroNotaTecnica::Edicao e;
    e.nrProtocolo = edtNrProtocolo->text();
    e.dtProtocolo = PtBr::parseDate(edtDtProtocolo->text());
    e.nmArqv = edtNmArqv->text();
    e.nrRegPlanoNta = SomenteDigitos(edtNrRegPlanoNta->text());
    // Única wins when it is checked; with neither button checked, idAbrg is left as an empty
    // QString.
    e.idAbrg = rbUnica->isChecked() ? Unica : rbRegionalizada->isChecked() ? Regionalizada : QString();
    return e;
}

void PainelNotaTecnica::focaCampo(CadastroNotaTecnica::Campo campo)
{
    using C = CadastroNotaTecnica::Campo;
    // The coverage maps to rbUnica, the first button of its group.
    const QMap<C, QWidget *> campos{{C::Protocolo, edtNrProtocolo},
                                    {C::DataProtocolo, edtDtProtocolo},
                                    {C::NomeArquivo, edtNmArqv},
                                    {C::RegistroPlano, edtNrRegPlanoNta},
                                    {C::Abrangencia, rbUnica}};
    // campo is expected to be one of the five keys listed above.
    campos.value(campo)->setFocus();
}
