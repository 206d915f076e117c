/*
 * Holds the editing state of one plan for the plan-information window. Carrega looks up the key,
 * loads the area, creates the confirmation step and the two check lists, then leDoBanco fills
 * m_plano from the data module. Cancela simply runs leDoBanco again. habilitacao derives every
 * enable flag from the current m_plano on each call, and each Define method checks its flag before
 * writing; some edits also clear dependent fields or reapply the list rules. Confirma moves the
 * list ticks into m_plano and hands it to ConfirmacaoInfoPlano. Carrega must run first, since the
 * lists and m_confirmacao are created there.
 */
#include "InfoPlano.h"

#include <algorithm>

#include "common/CommonFunctions.h"
#include "common/MyMessageDlg.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TdmInfoPlano.h"
#include "plans/DefinicaoProduto.h"
#include "plans/RegiaoCobertura.h"
#include "platform/PtBr.h"
#include "platform/QelmError.h"

namespace {

const QString Sim = QStringLiteral("S");
const QString Nao = QStringLiteral("N");

QString texto(const QVariantMap &linha, const char *coluna)
{
    // A missing or NULL column gives an empty string.
    return linha.value(QLatin1String(coluna)).toString();
}

bool marcado(const QVariantMap &linha, const char *coluna)
{
    // Spaces and case are ignored, so "s " counts as marked. NULL, empty or "N" do not.
    return texto(linha, coluna).trimmed().toUpper() == Sim;
}

// "S" or "N" as stored; anything else is unanswered.
QString simNao(const QVariantMap &linha, const char *coluna)
{
    // For example, " s" gives "S", while "X" or NULL give an empty answer.
    const QString valor = texto(linha, coluna).trimmed().toUpper();
    return valor == Sim || valor == Nao ? valor : QString();
}

QString dataDigitada(const QVariant &valor)
{
    // NULL gives empty text. Otherwise the database text is parsed and shown as a typed date, the
    // same form the Define date methods receive.
    return valor.isNull() ? QString() : PtBr::formatDate(PtBr::fromDbText(valor.toString()).date());
}

// Sets a field when its control is enabled.
template <typename T>
bool atribui(bool habilitado, T &campo, const T &valor)
{
    // A disabled control returns false with the field unchanged. Callers pass this result straight
    // back.
    if (!habilitado)
        return false;
    campo = valor;
    return true;
}

bool umDe(const QString &valor, std::initializer_list<const char *> opcoes)
{
    // The match is exact and case-sensitive, so "s" is not one of {"S", "N"}.
    return std::any_of(opcoes.begin(), opcoes.end(), [&](const char *opcao) { return valor == QLatin1String(opcao); });
}

} // namespace

InfoPlano::InfoPlano(TDmConexao &conexao, const TDMReqInfo &reqInfo, const TdmInfoPlano &dmInfoPlano)
    : m_conexao(conexao), m_reqInfo(reqInfo), m_dmInfoPlano(dmInfoPlano), m_regrasArea(conexao.ADOConnection()),
      m_area(dmInfoPlano, m_plano)
{
}

InfoPlano::~InfoPlano() = default;

void InfoPlano::Carrega(int seqPlano)
{
    // The plan is found by SEQ_PLANO alone. The operator and registration number come from that
    // row.
    const QVariantMap chave =
        SqlRows::first(m_conexao.ADOConnection(),
                       QStringLiteral("SELECT CD_OPER, NR_REG_PLANO FROM TB_PLANOS WHERE SEQ_PLANO = ?"), {seqPlano});
    // Nothing else is created when the plan is missing, so the lists and the confirmation step
    // stay as they were.
    if (chave.isEmpty())
        throw QelmError(QStringLiteral("O plano não foi encontrado."));
    m_plano.chave = {texto(chave, "CD_OPER"), seqPlano, texto(chave, "NR_REG_PLANO")};
    // The area must be loaded before the confirmation step is built, because that step receives
    // the area's total of states.
    m_area.Carrega();
    m_confirmacao = std::make_unique<ConfirmacaoInfoPlano>(m_conexao, m_reqInfo, m_dmInfoPlano, m_regrasArea,
                                                           m_area.TotalUfs());
    // The lists are recreated on each Carrega, replacing those of any plan opened before.
    m_tiposCobertura = std::make_unique<ListaMarcacao>(ListaMarcacao::Tipo::TiposCobertura, m_dmInfoPlano.cdsCobertura());
    m_servicos = std::make_unique<ListaMarcacao>(ListaMarcacao::Tipo::Servicos, m_dmInfoPlano.cdsServico());
    // This read comes last, because it loads the lists just created.
    leDoBanco();
}

void InfoPlano::Cancela()
{
    // Carrega must have run, since leDoBanco loads both lists through their pointers.
    leDoBanco();
}

void InfoPlano::leDoBanco()
{
    PlanoEmEdicao &p = m_plano;
    // Only the key survives the reset, so no edited field, state, municipality or tick carries
    // over.
    const TdmInfoPlano::Plano chave = p.chave;
    p = PlanoEmEdicao();
    p.chave = chave;
    p.linha = m_dmInfoPlano.cdsPlano(chave);
    const QVariantMap &l = p.linha;
    p.NM_PLANO = texto(l, "NM_PLANO");
    p.CD_CLASSIF_PRODUTO = p.codigo("CD_CLASSIF_PRODUTO");
    p.DT_INI_COMERC = dataDigitada(l.value(QStringLiteral("DT_INI_COMERC")));
    p.LG_COMERCIALIZADO = simNao(l, "LG_COMERCIALIZADO");
    p.DT_ULTIMA_COMERCIALIZACAO = dataDigitada(l.value(QStringLiteral("DT_ULTIMA_COMERCIALIZACAO")));
    p.DT_ULT_PROTOCOLO_NTA = dataDigitada(l.value(QStringLiteral("DT_ULT_PROTOCOLO_NTA")));
    p.NR_ULT_PROTOCOLO_NTA = texto(l, "NR_ULT_PROTOCOLO_NTA");
    p.CD_TIPO_FINANC = p.codigo("CD_TIPO_FINANC");
    // Option codes are trimmed and uppercased so that they compare with the "R", "C", "I" and "S"
    // values the edits accept.
    p.CD_OPCAO_POS_ESTABELECIDO = texto(l, "CD_OPCAO_POS_ESTABELECIDO").trimmed().toUpper();
    p.CD_PADRAO_ACOMODACAO = texto(l, "CD_PADRAO_ACOMODACAO").trimmed().toUpper();
    p.CD_PARTC_FINANC_PJ = texto(l, "CD_PARTC_FINANC_PJ").trimmed().toUpper();
    p.LG_FM_COPARTICIPACAO = marcado(l, "LG_FM_COPARTICIPACAO");
    p.LG_FM_FRANQUIA = marcado(l, "LG_FM_FRANQUIA");
    p.LG_VB_VINCULO_ATIVO = marcado(l, "LG_VB_VINCULO_ATIVO");
    p.LG_VB_VINCULO_INATIVO = marcado(l, "LG_VB_VINCULO_INATIVO");
    p.LG_VB_SEM_VINCULO = marcado(l, "LG_VB_SEM_VINCULO");
    p.LG_TOTAL_LIVRE_ESCOLHA = simNao(l, "LG_TOTAL_LIVRE_ESCOLHA");
    for (const QVariantMap &uf : m_dmInfoPlano.cdsPlanosUF(chave))
        p.ufs << texto(uf, "CD_UF").trimmed().toUpper();
    for (const QVariantMap &municipio : m_dmInfoPlano.cdsPlanosMunicipio(chave))
        p.municipios.append({municipio.value(QStringLiteral("ID_MUNC")).toInt(), texto(municipio, "CD_UF"),
                             texto(municipio, "NM_MUNC")});
    // The coverage types are read by the same helper that DefineLivreEscolha uses to reload the
    // list.
    const QSet<int> coberturas = coberturasGravadas();
    QSet<int> servicos;
    for (const QVariantMap &linha : m_dmInfoPlano.cdsPlanoServico(chave))
        servicos.insert(linha.value(QStringLiteral("CD_SERV_OPCIONAL")).toInt());
    p.coberturas = coberturas;
    p.servicos = servicos;
    // Inapplicable fields are cleared and the default answer set before the lists load, because
    // the free-choice answer decides how the coverage list loads.
    limpaInaplicaveis();
    // Services never take the free-choice mode. Both lists are locked while habilitacao().listas
    // is off.
    m_tiposCobertura->Carrega(coberturas, p.codigo("CD_SEGMENTACAO"), p.livreEscolha(), !habilitacao().listas);
    m_servicos->Carrega(servicos, p.codigo("CD_SEGMENTACAO"), false, !habilitacao().listas);
}

QSet<int> InfoPlano::coberturasGravadas() const
{
    QSet<int> coberturas;
    for (const QVariantMap &linha : m_dmInfoPlano.cdsPlanoCobertura(m_plano.chave))
        coberturas.insert(linha.value(QStringLiteral("CD_TIPO_COBERTURA")).toInt());
    return coberturas;
}

// What a control that does not apply to the plan cannot hold, and the free-choice answer a new
// plan starts with.
void InfoPlano::limpaInaplicaveis()
{
    PlanoEmEdicao &p = m_plano;
    // Only financing type 2 keeps its post-established option, the same rule behind
    // habilitacao().opcaoPosEstabelecido.
    if (p.CD_TIPO_FINANC != 2)
        p.CD_OPCAO_POS_ESTABELECIDO.clear();
    // A plan that is not collective loses its participation and link-type answers, which
    // habilitacao keeps disabled for it.
    if (!p.coletivo()) {
        p.CD_PARTC_FINANC_PJ.clear();
        p.LG_VB_VINCULO_ATIVO = p.LG_VB_VINCULO_INATIVO = p.LG_VB_SEM_VINCULO = false;
    }
    if (!p.acomodacaoAplica())
        p.CD_PADRAO_ACOMODACAO.clear();
    // A copy or a sent plan keeps an empty answer. It then reaches the database as NULL, and the
    // COALESCE in GravacaoInfoPlano leaves the stored value.
    if (p.LG_TOTAL_LIVRE_ESCOLHA.isEmpty() && !p.copia() && !p.enviado())
        p.LG_TOTAL_LIVRE_ESCOLHA = Nao;
}

void InfoPlano::aplicaRegrasListas()
{
    // The lists get the current segmentation, free-choice answer and lock, for use after a
    // classification change.
    const bool bloqueadas = !habilitacao().listas;
    const int segmentacao = m_plano.codigo("CD_SEGMENTACAO");
    m_tiposCobertura->AplicaRegras(segmentacao, m_plano.livreEscolha(), bloqueadas);
    m_servicos->AplicaRegras(segmentacao, false, bloqueadas);
}

// Only an ordinary plan not yet sent takes edits beyond its name and classification.
bool InfoPlano::editavel() const
{
    return m_plano.CD_CLASSIF_PRODUTO == 1 && !m_plano.enviado();
}

InfoPlano::SubPaginaArea InfoPlano::subPaginaArea() const
{
    // Example: a coverage kind of 1, 2 or 3 gives the state sub-page, 4 or 5 the municipality
    // sub-page, and 0 or any other code no sub-page.
    switch (m_plano.codigo("CD_ABRANGENCIA")) {
    case 1:
    case 2:
    case 3:
        return SubPaginaArea::PorUf;
    case 4:
    case 5:
        return SubPaginaArea::PorMunicipio;
    default:
        return SubPaginaArea::Nenhuma;
    }
}

bool InfoPlano::moveArea(SubPaginaArea subPagina) const
{
    const Habilitacao h = habilitacao();
    // Area moves need the area page enabled and the sub-page the move belongs to.
    return h.areaEditavel && h.subPaginaArea == subPagina;
}

InfoPlano::Habilitacao InfoPlano::habilitacao() const
{
    // Nothing is cached, so each call reflects the edits made so far.
    const PlanoEmEdicao &p = m_plano;
    const bool gerais = editavel();
    Habilitacao h;
    h.classificacao = !p.enviado();
    // The name also needs LG_ALTERA_DADOS marked in the loaded row.
    h.nome = !p.enviado() && marcado(p.linha, "LG_ALTERA_DADOS");
    h.dadosGerais = gerais;
    // These flags decide which financing types DefineTipoFinanc accepts: type 2 only for a
    // collective plan, and type 3 only for a dental one.
    h.posEstabelecido = gerais && p.coletivo();
    h.misto = gerais && p.odontologico();
    h.opcaoPosEstabelecido = gerais && p.CD_TIPO_FINANC == 2;
    h.participacao = h.vinculo = gerais && p.coletivo();
    h.acomodacao = gerais && p.acomodacaoAplica();
    // Example: a dental plan with financing type 3 has the moderating factors disabled, matching
    // the clearing in DefineTipoFinanc.
    h.fatorModerador = gerais && !(p.odontologico() && p.CD_TIPO_FINANC == 3);
    h.ultimaComercializacao = gerais && p.LG_COMERCIALIZADO == Nao;
    h.paginasDoPlano = p.CD_CLASSIF_PRODUTO == 1;
    h.subPaginaArea = subPaginaArea();
    // Example: coverage kind 1 has the state sub-page but the page stays disabled, while kind 2 on
    // an editable plan that is not a copy enables it.
    h.paginaArea = editavel() && p.codigo("CD_ABRANGENCIA") != 1 && !p.copia() &&
                   h.subPaginaArea != SubPaginaArea::Nenhuma;
    h.areaEditavel = h.paginaArea;
    h.livreEscolha = editavel() && !p.copia();
    h.listas = editavel();
    h.confirmar = !p.enviado();
    // The footer shows only when NR_PROTOCOLO_REGISTRO has non-blank text.
    h.protocoloRegistro = !texto(p.linha, "NR_PROTOCOLO_REGISTRO").trimmed().isEmpty();
    return h;
}

QString InfoPlano::NrRegistroFormatado() const
{
    return FormataRegistroPlano(m_plano.chave.NR_REG_PLANO);
}

QString InfoPlano::DataRegistro() const
{
    return m_plano.registrado() ? dataDigitada(m_plano.linha.value(QStringLiteral("DT_REGISTRO"))) : QString();
}

QVariant InfoPlano::RegiaoDerivada()
{
    // The region is computed anew on each call from the current area.
    return RegiaoCobertura::DoPlano(m_plano, m_area.TotalUfs(), m_regrasArea);
}

QString InfoPlano::DescricaoRegiaoCobertura()
{
    return TdmInfoPlano::DescricaoRegiaoCobertura(RegiaoDerivada());
}

bool InfoPlano::DefineNome(const QString &nome)
{
    return atribui(habilitacao().nome, m_plano.NM_PLANO, nome);
}

std::optional<QVariant> InfoPlano::classificacaoOriginal() const
{
    // The registration's original product is the row with SQ_DESDOBRAMENTO 0 or NULL. Only the
    // first such row is used.
    const QList<QVariantMap> original = SqlRows::read(
        m_conexao.ADOConnection(),
        QStringLiteral("SELECT CD_CLASSIF_PRODUTO FROM TB_PLANOS WHERE NR_REG_PLANO = ? "
                       "AND (SQ_DESDOBRAMENTO = 0 OR SQ_DESDOBRAMENTO IS NULL)"),
        {m_plano.chave.NR_REG_PLANO});
    if (original.isEmpty())
        return std::nullopt;
    return original.first().value(QStringLiteral("CD_CLASSIF_PRODUTO"));
}

InfoPlano::Classificacao InfoPlano::DefineClassificacao(int classificacao)
{
    // A refused edit returns Restaurada so the window shows the current classification again.
    if (!habilitacao().classificacao || (classificacao != 1 && classificacao != 2))
        return Classificacao::Restaurada;
    // Choosing the current value changes nothing and runs no rule.
    if (classificacao == m_plano.CD_CLASSIF_PRODUTO)
        return Classificacao::Aceita;
    // A plan not yet registered must match the original's classification. Example: original 1 and
    // choice 2 gives the error and Restaurada. With no original row, or a NULL one, there is no
    // check.
    if (!m_plano.registrado()) {
        const std::optional<QVariant> original = classificacaoOriginal();
        if (original && !original->isNull() && original->toInt() != classificacao) {
            MyMessageDlg(QStringLiteral("A classificação de um plano desdobrado ou copiado deve ser igual à "
                                        "classificação do plano original."),
                         Prompter::Kind::Error, Prompter::Ok);
            return Classificacao::Restaurada;
        }
    }
    Classificacao resultado = Classificacao::Aceita;
    // Choosing 2 needs a yes. A yes stores 2 and returns ConfirmaAgora without clearing fields or
    // reapplying list rules, since the window confirms at once. A no falls back to 1 and returns
    // Restaurada.
    if (classificacao == 2) {
        if (MyMessageDlg(DefinicaoProduto::PerguntaSistemaDesconto(), Prompter::Kind::Confirmation,
                         Prompter::Yes | Prompter::No) == Prompter::ResultYes) {
            m_plano.CD_CLASSIF_PRODUTO = 2;
            return Classificacao::ConfirmaAgora;
        }
        classificacao = 1;
        resultado = Classificacao::Restaurada;
    }
    // The fields that no longer apply are cleared and the list rules reapplied, because editavel,
    // and with it most flags, depends on the classification being 1.
    m_plano.CD_CLASSIF_PRODUTO = classificacao;
    limpaInaplicaveis();
    aplicaRegrasListas();
    return resultado;
}

bool InfoPlano::DefineInicioComercializacao(const QString &digitada)
{
    return atribui(editavel(), m_plano.DT_INI_COMERC, digitada);
}

bool InfoPlano::DefineComercializado(const QString &simNao)
{
    if (!editavel() || !umDe(simNao, {"S", "N"}))
        return false;
    m_plano.LG_COMERCIALIZADO = simNao;
    // "S" clears the last-marketing date and technical-note data, which are enabled only while the
    // answer is "N".
    if (simNao == Sim) {
        m_plano.DT_ULTIMA_COMERCIALIZACAO.clear();
        m_plano.DT_ULT_PROTOCOLO_NTA.clear();
        m_plano.NR_ULT_PROTOCOLO_NTA.clear();
    }
    return true;
}

bool InfoPlano::DefineUltimaComercializacao(const QString &digitada)
{
    // This edit and the next two share one flag, so they are accepted only when the answer to
    // "Comercializado" is "N".
    return atribui(habilitacao().ultimaComercializacao, m_plano.DT_ULTIMA_COMERCIALIZACAO, digitada);
}

bool InfoPlano::DefineDataProtocolo(const QString &digitada)
{
    return atribui(habilitacao().ultimaComercializacao, m_plano.DT_ULT_PROTOCOLO_NTA, digitada);
}

bool InfoPlano::DefineProtocolo(const QString &protocolo)
{
    return atribui(habilitacao().ultimaComercializacao, m_plano.NR_ULT_PROTOCOLO_NTA, protocolo);
}

bool InfoPlano::DefineTipoFinanc(int tipo)
{
    const Habilitacao h = habilitacao();
    // Example: type 2 on a plan that is not collective returns false and changes nothing.
    const bool permitido = (tipo == 1 && h.dadosGerais) || (tipo == 2 && h.posEstabelecido) || (tipo == 3 && h.misto);
    if (!permitido)
        return false;
    m_plano.CD_TIPO_FINANC = tipo;
    // Leaving type 2 clears the post-established option, the same rule as limpaInaplicaveis.
    if (tipo != 2)
        m_plano.CD_OPCAO_POS_ESTABELECIDO.clear();
    // A dental plan of mixed price formation has no moderating factor.
    if (tipo == 3 && m_plano.odontologico())
        m_plano.LG_FM_COPARTICIPACAO = m_plano.LG_FM_FRANQUIA = false;
    return true;
}

bool InfoPlano::DefineOpcaoPosEstabelecido(const QString &opcao)
{
    return atribui(habilitacao().opcaoPosEstabelecido && umDe(opcao, {"R", "C"}), m_plano.CD_OPCAO_POS_ESTABELECIDO, opcao);
}

bool InfoPlano::DefinePadraoAcomodacao(const QString &padrao)
{
    return atribui(habilitacao().acomodacao && umDe(padrao, {"I", "C"}), m_plano.CD_PADRAO_ACOMODACAO, padrao);
}

bool InfoPlano::DefineParticipacao(const QString &participacao)
{
    return atribui(habilitacao().participacao && umDe(participacao, {"C", "S"}), m_plano.CD_PARTC_FINANC_PJ, participacao);
}

bool InfoPlano::DefineCoparticipacao(bool marca)
{
    return atribui(habilitacao().fatorModerador, m_plano.LG_FM_COPARTICIPACAO, marca);
}

bool InfoPlano::DefineFranquia(bool marca)
{
    return atribui(habilitacao().fatorModerador, m_plano.LG_FM_FRANQUIA, marca);
}

bool InfoPlano::DefineVinculoAtivo(bool marca)
{
    return atribui(habilitacao().vinculo, m_plano.LG_VB_VINCULO_ATIVO, marca);
}

bool InfoPlano::DefineVinculoInativo(bool marca)
{
    return atribui(habilitacao().vinculo, m_plano.LG_VB_VINCULO_INATIVO, marca);
}

bool InfoPlano::DefineSemVinculo(bool marca)
{
    return atribui(habilitacao().vinculo, m_plano.LG_VB_SEM_VINCULO, marca);
}

bool InfoPlano::DefineLivreEscolha(const QString &simNao)
{
    if (!habilitacao().livreEscolha || !umDe(simNao, {"S", "N"}))
        return false;
    m_plano.LG_TOTAL_LIVRE_ESCOLHA = simNao;
    // Read again, so the ticks and locks of the previous answer do not stay behind.
    m_tiposCobertura->Carrega(coberturasGravadas(), m_plano.codigo("CD_SEGMENTACAO"), m_plano.livreEscolha(),
                              !habilitacao().listas);
    return true;
}

ListaMarcacao &InfoPlano::lista(Lista lista) const
{
    // Carrega must have created both lists before this is used.
    return *(lista == Lista::TiposCobertura ? m_tiposCobertura : m_servicos);
}

const QList<ListaMarcacao::Item> &InfoPlano::Itens(Lista qual) const
{
    return lista(qual).Itens();
}

bool InfoPlano::Marca(Lista qual, int codigo, bool marca)
{
    // There is no enable check here, so any lock comes from the list itself.
    return lista(qual).Marca(codigo, marca);
}

void InfoPlano::MarcaTodos(Lista qual, bool marca)
{
    // This depends only on habilitacao().confirmar, meaning the plan is not sent, and not on the
    // lists flag.
    if (habilitacao().confirmar)
        lista(qual).MarcaTodos(marca);
}

bool InfoPlano::IncluiUfs(const QStringList &ufs)
{
    // Example: IncluiUfs on a plan with the municipality sub-page returns false and leaves the
    // area unchanged.
    if (!moveArea(SubPaginaArea::PorUf))
        return false;
    m_area.IncluiUfs(ufs);
    return true;
}

bool InfoPlano::RemoveUfs(const QStringList &ufs)
{
    if (!moveArea(SubPaginaArea::PorUf))
        return false;
    m_area.RemoveUfs(ufs);
    return true;
}

bool InfoPlano::IncluiMunicipios(const QList<int> &ids)
{
    if (!moveArea(SubPaginaArea::PorMunicipio))
        return false;
    m_area.IncluiMunicipios(ids);
    return true;
}

bool InfoPlano::RemoveMunicipios(const QList<int> &ids)
{
    if (!moveArea(SubPaginaArea::PorMunicipio))
        return false;
    m_area.RemoveMunicipios(ids);
    return true;
}

InfoPlano::Resultado InfoPlano::Confirma()
{
    // A sent plan is refused before the ticks are collected, so m_plano keeps the sets read from
    // the database.
    if (!habilitacao().confirmar)
        return Resultado::Recusado;
    // The list ticks reach m_plano only here. Before this, m_plano.coberturas and servicos hold
    // the sets as read.
    m_plano.coberturas = m_tiposCobertura->Marcados();
    m_plano.servicos = m_servicos->Marcados();
    const Habilitacao h = habilitacao();
    // The area counts as visible when the plan pages show, the coverage kind has a sub-page, and
    // the plan is not a copy.
    const bool areaVisivel = h.paginasDoPlano && h.subPaginaArea != SubPaginaArea::Nenhuma && !m_plano.copia();
    return m_confirmacao->Executa(m_plano, areaVisivel);
}

ValidacaoInfoPlano::Falha InfoPlano::Falha() const
{
    // Before Carrega there is no confirmation step, so a default Falha is returned.
    return m_confirmacao ? m_confirmacao->Falha() : ValidacaoInfoPlano::Falha();
}

QList<QVariantMap> InfoPlano::Rede() const
{
    // The network is read by operator and registration number, not by sequence, so every product
    // of the registration shows the same list.
    return m_dmInfoPlano.cdsEstabVinculados(m_plano.chave.CD_OPER, m_plano.chave.NR_REG_PLANO);
}
