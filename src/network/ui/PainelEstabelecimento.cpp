/*
 * Lays out the editable fields of a health establishment and moves data both ways: mostra loads an
 * Estabelecimento into the widgets, and edicao reads them back into a
 * CadastroEstabelecimento::Edicao with flags for what was chosen. Enabling follows a chain: the
 * classification sets the document labels and the urgency box, the relation with the entity
 * enables contract type and start date, and the contract type enables the contract date and the
 * intermediary register. The document is kept bare in m_documento, updated only by user edits, and
 * the field switches between that bare text and the masked form on focus changes. Municipalities
 * are refilled from the held UF list whenever the UF changes.
 */
#include "PainelEstabelecimento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "common/CommonFunctions.h"
#include "common/Documento.h"
#include "platform/PtBr.h"
#include "widgets/RecusaCaracteres.h"

namespace {

const QString naoInformado = QStringLiteral("< Não Informado >");

// Combo with fixed items and no selection; index -1 is read elsewhere as nothing chosen.
QComboBox *lista(const char *nome, const QStringList &itens, QWidget *pai)
{
    auto *combo = new QComboBox(pai);
    combo->setObjectName(QLatin1String(nome));
    combo->addItems(itens);
    combo->setCurrentIndex(-1);
    return combo;
}

QLineEdit *campo(const char *nome, QWidget *pai)
{
    auto *edit = new QLineEdit(pai);
    edit->setObjectName(QLatin1String(nome));
    return edit;
}

QLineEdit *campoData(const char *nome, QWidget *pai)
{
    QLineEdit *edit = campo(nome, pai);
    // The trailing '; ' makes space the blank character, so an untouched field still holds the
    // slashes and is tested by its digits, not by emptiness.
    edit->setInputMask(QStringLiteral("99/99/9999; "));
    edit->setMaximumWidth(110);
    return edit;
}

QDate leData(const QLineEdit *campoData)
{
    // Text without any digit counts as no date and gives a null QDate; anything else is left to
    // PtBr::parseDate.
    return SomenteDigitos(campoData->text()).isEmpty() ? QDate() : PtBr::parseDate(campoData->text());
}

void escreveData(QLineEdit *campoData, const QDate &data)
{
    campoData->setText(PtBr::formatDate(data));
}

// Maps a stored relation to the combo order Próprio, Contratualizado: null or any other value
// gives -1, no selection, and edicao maps the indices back.
int indiceRelacao(const QVariant &relacao)
{
    if (relacao.isNull())
        return -1;
    if (relacao.toInt() == Estabelecimento::Proprio)
        return 0;
    return relacao.toInt() == Estabelecimento::Contratualizado ? 1 : -1;
}

} // namespace

PainelEstabelecimento::PainelEstabelecimento(const QMap<int, QString> &classificacoes,
                                             const QList<TDmMunicipio::Uf> &ufs, QWidget *parent)
    : QWidget(parent), m_ufs(ufs)
{
    monta(classificacoes);
}

void PainelEstabelecimento::monta(const QMap<int, QString> &classificacoes)
{
    lkpClassifHospital = new QComboBox(this);
    lkpClassifHospital->setObjectName(QStringLiteral("lkpClassifHospital"));
    // Each item shows the map's text and carries its key as data, in key order; classificacao and
    // findData rely on that key.
    for (auto it = classificacoes.cbegin(); it != classificacoes.cend(); ++it)
        lkpClassifHospital->addItem(it.value(), it.key());
    lkpClassifHospital->setCurrentIndex(-1);
    edtCNES = campo("edtCNES", this);
    edtCNES->setMaxLength(7);
    // Seven characters, matching the zero padding applied when editing finishes.
    RecusaCaracteres::ParaCnes(edtCNES);
    edtCNES->setMaximumWidth(110);
    MedCNPJ = campo("MedCNPJ", this);
    // Eighteen fits a masked CNPJ, 14 digits plus separators, while m_documento keeps at most 14
    // characters.
    MedCNPJ->setMaxLength(18);
    RecusaCaracteres::ParaDocumento(MedCNPJ);
    MedCNPJ->setMaximumWidth(180);
    // Lets eventFilter see this field's focus events.
    MedCNPJ->installEventFilter(this);
    edRazao = campo("edRazao", this);
    edRazao->setMaxLength(60);
    cmbTipoHospital =
        lista("cmbTipoHospital", {QStringLiteral("Próprio"), QStringLiteral("Contratualizado")}, this);
    dblookcmbUF = new QComboBox(this);
    dblookcmbUF->setObjectName(QStringLiteral("dblookcmbUF"));
    for (const TDmMunicipio::Uf &uf : m_ufs)
        dblookcmbUF->addItem(uf.CD_UF, uf.CD_UF);
    dblookcmbUF->setCurrentIndex(-1);
    DblookcmbMunicipios = new QComboBox(this);
    DblookcmbMunicipios->setObjectName(QStringLiteral("DblookcmbMunicipios"));
    cmbTipoContratacao = lista("cmbTipoContratacao",
                               {naoInformado, QStringLiteral("Direta"), QStringLiteral("Indireta")}, this);
    edtRegOperIntermed = campo("edtRegOperIntermed", this);
    edtRegOperIntermed->setInputMask(QStringLiteral("99999-9; "));
    edtRegOperIntermed->setMaximumWidth(110);
    edtDataContratacao = campoData("edtDataContratacao", this);
    edtDataVinculo = campoData("edtDataVinculo", this);
    cmbDispServicos = lista("cmbDispServicos", {QStringLiteral("Parcial"), QStringLiteral("Total")}, this);
    chkUrgencia = new QCheckBox(QStringLiteral("Urgência / Emergência"), this);
    chkUrgencia->setObjectName(QStringLiteral("chkUrgencia"));

    m_rotuloDocumento = new QLabel(QStringLiteral("CNPJ/CPF"), this);
    m_rotuloRazao = new QLabel(QStringLiteral("Nome / Razão Social"), this);
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Classificação do Estabelecimento"), lkpClassifHospital);
    form->addRow(QStringLiteral("CNES"), edtCNES);
    form->addRow(m_rotuloDocumento, MedCNPJ);
    form->addRow(m_rotuloRazao, edRazao);
    form->addRow(QStringLiteral("Relação com Entidade Hosp."), cmbTipoHospital);
    form->addRow(QStringLiteral("UF"), dblookcmbUF);
    form->addRow(QStringLiteral("Município "), DblookcmbMunicipios);
    form->addRow(QStringLiteral("Tipo de Contratualização"), cmbTipoContratacao);
    form->addRow(QStringLiteral("Registro KDV da Operadora Intermediária"), edtRegOperIntermed);
    form->addRow(QStringLiteral("Data da Contratualização"), edtDataContratacao);
    form->addRow(QStringLiteral("Data de início da prestação do Serviço"), edtDataVinculo);
    form->addRow(QStringLiteral("Disponibilidade de Serviços"), cmbDispServicos);
    form->addRow(QString(), chkUrgencia);

    // activated fires only on a user choice, so programmatic changes in mostra must call
    // mudouClassificacao and aplicaRelacao explicitly.
    connect(lkpClassifHospital, &QComboBox::activated, this, &PainelEstabelecimento::mudouClassificacao);
    connect(cmbTipoHospital, &QComboBox::activated, this, &PainelEstabelecimento::aplicaRelacao);
    connect(cmbTipoContratacao, &QComboBox::activated, this, [this] {
        // Going back to no type, or to 'Não Informado' at index 0, drops the contract date before
        // aplicaRelacao disables it.
        if (cmbTipoContratacao->currentIndex() <= 0)
            edtDataContratacao->clear();
        aplicaRelacao();
    });
    // currentIndexChanged also fires on programmatic changes, which is what lets mostra refill the
    // municipalities just by setting the UF.
    connect(dblookcmbUF, &QComboBox::currentIndexChanged, this, &PainelEstabelecimento::preencheMunicipios);
    connect(edtCNES, &QLineEdit::editingFinished, this, [this] {
        // Spaces are stripped before padding; an empty field is left empty rather than padded.
        const QString cnes = edtCNES->text().remove(u' ');
        if (!cnes.isEmpty())
            edtCNES->setText(CompletaZeros(cnes, 7));
    });
    // Typed bare or with its mask; the mask shows again when the field is left.
    connect(MedCNPJ, &QLineEdit::textEdited, this,
            [this](const QString &texto) { m_documento = Documento::Reduz(texto).left(14); });
}

bool PainelEstabelecimento::eventFilter(QObject *objeto, QEvent *evento)
{
    // The document is edited bare; the mask shows again when the field is left.
    if (objeto == MedCNPJ && evento->type() == QEvent::FocusIn)
        mostraDocumento(false);
    else if (objeto == MedCNPJ && evento->type() == QEvent::FocusOut)
        mostraDocumento(true);
    return QWidget::eventFilter(objeto, evento);
}

int PainelEstabelecimento::classificacao() const
{
    // No selection gives 0; otherwise the classification key, where 1 is treated as hospital
    // throughout this panel.
    return lkpClassifHospital->currentIndex() < 0 ? 0 : lkpClassifHospital->currentData().toInt();
}

void PainelEstabelecimento::mostraDocumento(bool comMascara)
{
    // setText does not emit textEdited, so redisplaying the document never overwrites m_documento.
    MedCNPJ->setText(comMascara ? TDmHospital::DocumentoFormatado(m_documento, classificacao())
                                : m_documento);
}

void PainelEstabelecimento::mostra(const Estabelecimento &e)
{
    // Classification goes first so the labels and the document format follow the loaded
    // classification; a value absent from the list leaves nothing selected.
    lkpClassifHospital->setCurrentIndex(lkpClassifHospital->findData(e.classificacao));
    m_documento = e.documento;
    mudouClassificacao();
    edtCNES->setText(e.cnes);
    mostraDocumento(true);
    edRazao->setText(e.razaoSocial);
    chkUrgencia->setChecked(e.urgencia == QLatin1String("S"));
    // Finds the UF by scanning every UF's municipalities for idMunc; a null or unknown idMunc
    // gives an empty string, so findData returns -1 and no UF is selected.
    const QString uf = [&] {
        for (const TDmMunicipio::Uf &u : m_ufs)
            for (const TDmMunicipio::Municipio &m : u.Municipios)
                if (!e.idMunc.isNull() && m.ID_MUNC == e.idMunc.toInt())
                    return u.CD_UF;
        return QString();
    }();
    // Setting the UF refills the municipalities through preencheMunicipios, which must happen
    // before selecionaMunicipio looks up idMunc.
    dblookcmbUF->setCurrentIndex(dblookcmbUF->findData(uf));
    selecionaMunicipio(e.idMunc);
    cmbTipoHospital->setCurrentIndex(indiceRelacao(e.relacao));
    // Maps 'D' to Direta at 1, 'I' to Indireta at 2 and anything else, empty included, to 'Não
    // Informado' at 0.
    const int tipo = e.tipoContrato == QLatin1String("D") ? 1 : e.tipoContrato == QLatin1String("I") ? 2 : 0;
    cmbTipoContratacao->setCurrentIndex(tipo);
    edtRegOperIntermed->setText(e.operIntermediadora);
    escreveData(edtDataContratacao, e.dataContrato);
    escreveData(edtDataVinculo, e.dataVinculo);
    cmbDispServicos->setCurrentIndex(e.dispServico == QLatin1String("P")   ? 0
                                     : e.dispServico == QLatin1String("T") ? 1
                                                                           : -1);
    // Runs last to set enabling from the loaded relation; for Próprio it also resets the contract
    // type and clears the intermediary and contract date just loaded.
    aplicaRelacao();
}

void PainelEstabelecimento::limpaParaInclusao()
{
    mostra(Estabelecimento{});
    // mostra showed the formatted form of the default document, so both the held value and the
    // field are cleared afterwards.
    m_documento.clear();
    MedCNPJ->clear();
    // Disabled after mostra, overriding the enabling its aplicaRelacao and mudouClassificacao set.
    for (QWidget *w : {static_cast<QWidget *>(cmbTipoContratacao), static_cast<QWidget *>(edtDataContratacao),
                       static_cast<QWidget *>(edtDataVinculo), static_cast<QWidget *>(chkUrgencia)})
        w->setEnabled(false);
    chkUrgencia->setChecked(false);
}

void PainelEstabelecimento::preparaAlteracao(const Estabelecimento &e, bool planoHospitalar, bool vinculoNovo)
{
    // Urgency is editable only for classification 1 and only when planoHospitalar is false.
    chkUrgencia->setEnabled(classificacao() == 1 && !planoHospitalar);
    // For records where recebidoDaKdv holds, the relation can be chosen only while none is set.
    if (e.recebidoDaKdv())
        cmbTipoHospital->setEnabled(cmbTipoHospital->currentIndex() < 0);
    // A hospital classification is locked when vinculoNovo is set.
    if (classificacao() == 1 && vinculoNovo)
        lkpClassifHospital->setEnabled(false);
    // Focusing the document field triggers the event filter, which shows it bare for editing.
    MedCNPJ->setFocus();
}

void PainelEstabelecimento::reabilita()
{
    // Re-enables these six widgets; mudouClassificacao then disables urgency again unless the
    // classification is 1.
    for (QWidget *w : {static_cast<QWidget *>(chkUrgencia), static_cast<QWidget *>(edRazao),
                       static_cast<QWidget *>(dblookcmbUF), static_cast<QWidget *>(DblookcmbMunicipios),
                       static_cast<QWidget *>(cmbTipoHospital), static_cast<QWidget *>(lkpClassifHospital)})
        w->setEnabled(true);
    mudouClassificacao();
}

void PainelEstabelecimento::mudouClassificacao()
{
    const bool hospitalar = classificacao() == 1;
    m_rotuloDocumento->setText(hospitalar ? QStringLiteral("CNPJ") : QStringLiteral("CNPJ/CPF"));
    m_rotuloRazao->setText(hospitalar ? QStringLiteral("Razão Social")
                                      : QStringLiteral("Nome / Razão Social"));
    // Leaving classification 1 also unchecks urgency, not only disables it.
    chkUrgencia->setEnabled(hospitalar);
    if (!hospitalar)
        chkUrgencia->setChecked(false);
}

void PainelEstabelecimento::aplicaRelacao()
{
    const bool contratualizado = cmbTipoHospital->currentIndex() == 1;
    // Próprio resets the contract fields that apply only to a contracted establishment.
    if (cmbTipoHospital->currentIndex() == 0) {
        cmbTipoContratacao->setCurrentIndex(0);
        edtRegOperIntermed->clear();
        edtDataContratacao->clear();
    }
    // Trace: Contratualizado with Indireta enables start date, contract type, contract date and
    // intermediary; Contratualizado with 'Não Informado' enables only start date and contract
    // type; no relation disables all four.
    edtDataVinculo->setEnabled(cmbTipoHospital->currentIndex() >= 0);
    cmbTipoContratacao->setEnabled(contratualizado);
    edtDataContratacao->setEnabled(contratualizado && cmbTipoContratacao->currentIndex() > 0);
    atualizaIntermediaria();
}

void PainelEstabelecimento::atualizaIntermediaria()
{
    edtRegOperIntermed->setEnabled(cmbTipoHospital->currentIndex() == 1 &&
                                   cmbTipoContratacao->currentIndex() == 2);
}

void PainelEstabelecimento::preencheMunicipios()
{
    // Clears first, so an unmatched UF or no UF leaves the list empty; the new list starts with no
    // municipality selected.
    DblookcmbMunicipios->clear();
    const QString uf = dblookcmbUF->currentData().toString();
    for (const TDmMunicipio::Uf &u : m_ufs)
        if (u.CD_UF == uf)
            for (const TDmMunicipio::Municipio &m : u.Municipios)
                DblookcmbMunicipios->addItem(m.NM_MUNC, m.ID_MUNC);
    DblookcmbMunicipios->setCurrentIndex(-1);
}

void PainelEstabelecimento::selecionaMunicipio(const QVariant &idMunc)
{
    // A null id, or one not in the current UF's list, leaves no municipality selected.
    DblookcmbMunicipios->setCurrentIndex(idMunc.isNull() ? -1
                                                         : DblookcmbMunicipios->findData(idMunc.toInt()));
}

CadastroEstabelecimento::Edicao PainelEstabelecimento::edicao(const Estabelecimento &base,
                                                              bool inclusao) const
{
    CadastroEstabelecimento::Edicao ed;
    ed.inclusao = inclusao;
    // An inclusion starts from an empty record; an alteration starts from base, so fields this
    // panel does not show keep their values.
    ed.estab = inclusao ? Estabelecimento{} : base;
    Estabelecimento &e = ed.estab;
    // Unlike classificacao, which answers 0, no selection here is stored as a null value.
    e.classificacao = lkpClassifHospital->currentIndex() < 0 ? QVariant() : lkpClassifHospital->currentData();
    e.cnes = cnes();
    e.documento = m_documento;
    e.razaoSocial = edRazao->text();
    e.relacao = cmbTipoHospital->currentIndex() == 0   ? QVariant(Estabelecimento::Proprio)
                : cmbTipoHospital->currentIndex() == 1 ? QVariant(Estabelecimento::Contratualizado)
                                                       : QVariant();
    e.tipoContrato = cmbTipoContratacao->currentIndex() == 1   ? QStringLiteral("D")
                     : cmbTipoContratacao->currentIndex() == 2 ? QStringLiteral("I")
                                                               : QString();
    // The contract type survives only for a contracted relation, even if the combo still shows a
    // type.
    if (e.relacao.isNull() || e.relacao.toInt() != Estabelecimento::Contratualizado)
        e.tipoContrato.clear();
    // Keeps just the digits of the masked intermediary register.
    e.operIntermediadora = SomenteDigitos(edtRegOperIntermed->text());
    e.dataContrato = leData(edtDataContratacao);
    e.dataVinculo = leData(edtDataVinculo);
    e.dispServico = cmbDispServicos->currentIndex() == 0   ? QStringLiteral("P")
                    : cmbDispServicos->currentIndex() == 1 ? QStringLiteral("T")
                                                           : QString();
    // The UF and municipality choices are reported apart, and idMunc is null whenever no
    // municipality is chosen.
    ed.ufSelecionada = dblookcmbUF->currentIndex() >= 0;
    ed.municipioSelecionado = DblookcmbMunicipios->currentIndex() >= 0;
    e.idMunc = ed.municipioSelecionado ? DblookcmbMunicipios->currentData() : QVariant();
    ed.urgenciaMarcada = chkUrgencia->isChecked();
    return ed;
}

QLineEdit *PainelEstabelecimento::dataInvalida() const
{
    // Checks contract date before start date and answers the first that has digits but does not
    // parse; empty fields pass, and nullptr means both are acceptable.
    for (QLineEdit *campoData : {edtDataContratacao, edtDataVinculo})
        if (!SomenteDigitos(campoData->text()).isEmpty() && !PtBr::parseDate(campoData->text()).isValid())
            return campoData;
    return nullptr;
}

void PainelEstabelecimento::focaCampo(TDmHospital::Campo campo)
{
    using C = TDmHospital::Campo;
    QWidget *alvo = nullptr;
    // Any Campo not listed leaves alvo null and the focus where it was.
    switch (campo) {
    case C::Classificacao:
        alvo = lkpClassifHospital;
        break;
    case C::Cnes:
        alvo = edtCNES;
        break;
    case C::Documento:
        alvo = MedCNPJ;
        break;
    case C::RazaoSocial:
        alvo = edRazao;
        break;
    case C::Relacao:
        alvo = cmbTipoHospital;
        break;
    case C::Uf:
        alvo = dblookcmbUF;
        break;
    case C::Municipio:
        alvo = DblookcmbMunicipios;
        break;
    case C::TipoContratacao:
        alvo = cmbTipoContratacao;
        break;
    case C::Intermediaria:
        alvo = edtRegOperIntermed;
        break;
    case C::DataContrato:
        alvo = edtDataContratacao;
        break;
    case C::DataVinculo:
        alvo = edtDataVinculo;
        break;
    case C::Disponibilidade:
        alvo = cmbDispServicos;
        break;
    }
    if (alvo)
        alvo->setFocus();
}

QString PainelEstabelecimento::cnes() const
{
    // Spaces are removed here, but the zero padding happens only when editing finishes, so a field
    // still being typed can return fewer than seven digits.
    return edtCNES->text().remove(u' ');
}

QString PainelEstabelecimento::documento() const
{
    // Answers the bare document held from user edits, not the field's possibly masked text.
    return m_documento;
}
