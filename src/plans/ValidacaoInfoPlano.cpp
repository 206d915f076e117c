/*
 * Runs the plan-information checks in a fixed order and stops at the first one that fails,
 * returning its message together with the control to focus. Verifica checks the name and the
 * classification, and only for classification 1 goes on, first through verificaComercializacao and
 * then through verificaPrecoEContratacao. DataEmBranco and Data turn the typed date texts into a
 * blank test and a parsed date for those checks. Length limits are counted in Unicode code points
 * through caracteres.
 */
#include "ValidacaoInfoPlano.h"

#include "plans/PlanoEmEdicao.h"
#include "platform/PtBr.h"

namespace {

using Falha = ValidacaoInfoPlano::Falha;
using Campo = ValidacaoInfoPlano::Campo;

std::optional<Falha> falha(const QString &mensagem, Campo campo)
{
    return Falha{mensagem, campo};
}

// Characters as the column counts them: a character outside the basic plane is one, not two.
qsizetype caracteres(const QString &texto)
{
    // toUcs4 yields one element per code point, so a name made of 60 characters outside the basic
    // plane passes TamanhoNome, although QString::size would report 120.
    return texto.toUcs4().size();
}

// Shared by both length checks so the message names the field and its limit, e.g. "Nome comercial"
// and 60.
QString excedeTamanho(const QString &campo, int tamanho)
{
    return QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres.").arg(campo).arg(tamanho);
}

} // namespace

// A date counts as blank when it holds only spaces, slashes and underscores, so "  /  /    " and
// the empty string are both blank, while "1_/__/____" is not and goes on to Data.
bool ValidacaoInfoPlano::DataEmBranco(const QString &digitada)
{
    for (const QChar c : digitada) {
        if (c != u' ' && c != u'/' && c != u'_')
            return false;
    }
    return true;
}

// Parsed by PtBr::parseDate after trimming; callers test isValid, so a partly typed date becomes
// an invalid QDate rather than a blank one.
QDate ValidacaoInfoPlano::Data(const QString &digitada)
{
    return PtBr::parseDate(digitada.trimmed());
}

std::optional<Falha> ValidacaoInfoPlano::Verifica(const PlanoEmEdicao &plano, const QDate &dataRegistro,
                                                  const QDate &hoje)
{
    // A name of only spaces counts as empty, but the length check below measures the untrimmed
    // text, so its spaces count toward the 60.
    if (plano.NM_PLANO.trimmed().isEmpty())
        return falha(QStringLiteral("O campo \"Nome comercial\" é de preenchimento obrigatório."), Campo::Nome);
    if (caracteres(plano.NM_PLANO) > TamanhoNome)
        return falha(excedeTamanho(QStringLiteral("Nome comercial"), TamanhoNome), Campo::Nome);
    if (plano.CD_CLASSIF_PRODUTO == 0)
        return falha(QStringLiteral("Selecione a \"Classificação\"."), Campo::Classificacao);
    // Any classification other than 0 and 1 passes with no further checks, so the
    // commercialization and price checks below apply only to classification 1.
    if (plano.CD_CLASSIF_PRODUTO != 1)
        return std::nullopt;
    if (auto comercializacao = verificaComercializacao(plano, dataRegistro, hoje))
        return comercializacao;
    return verificaPrecoEContratacao(plano);
}

std::optional<Falha> ValidacaoInfoPlano::verificaComercializacao(const PlanoEmEdicao &plano,
                                                                 const QDate &dataRegistro, const QDate &hoje)
{
    if (DataEmBranco(plano.DT_INI_COMERC))
        return falha(QStringLiteral("Selecione o \"Início da Comercialização\"."), Campo::InicioComercializacao);
    const QDate inicio = Data(plano.DT_INI_COMERC);
    if (!inicio.isValid())
        return falha(QStringLiteral("Digite uma data válida para o \"Início da Comercialização\"."),
                     Campo::InicioComercializacao);
    if (inicio > hoje)
        return falha(QStringLiteral("O \"Início da Comercialização\" não pode ser superior à data atual."),
                     Campo::InicioComercializacao);
    // An invalid dataRegistro skips this comparison entirely, so an unknown registration date
    // never refuses a start date.
    if (dataRegistro.isValid() && inicio < dataRegistro) {
        const QString inferior = QStringLiteral("A data de \"Início da Comercialização\" não pode ser inferior a "
                                                "data de Registro do Plano");
        // The message depends on plano.registrado(): a registered plan gets the short sentence,
        // any other plan gets " Original, " plus the registration date formatted by PtBr, so the
        // user sees which date was compared.
        return falha(plano.registrado()
                         ? inferior + QStringLiteral(".")
                         : inferior + QStringLiteral(" Original, ") + PtBr::formatDate(dataRegistro) +
                               QStringLiteral("."),
                     Campo::InicioComercializacao);
    }
    // Only the exact strings "S" and "N" are accepted; an empty or lowercase value is refused
    // here.
    if (plano.LG_COMERCIALIZADO != QLatin1String("S") && plano.LG_COMERCIALIZADO != QLatin1String("N"))
        return falha(QStringLiteral("Informe se o Plano está sendo comercializado."), Campo::Comercializado);
    // A plan still being sold skips the last-commercialization date, the protocol date and the
    // protocol-number length, so those are checked only for "N".
    if (plano.LG_COMERCIALIZADO == QLatin1String("S"))
        return std::nullopt;

    // Both dates below are optional: a blank one is skipped, and a typed one must be valid and not
    // after hoje.
    if (!DataEmBranco(plano.DT_ULTIMA_COMERCIALIZACAO)) {
        const QDate ultima = Data(plano.DT_ULTIMA_COMERCIALIZACAO);
        if (!ultima.isValid())
            return falha(QStringLiteral("Digite uma data válida para a Última Comercialização."),
                         Campo::UltimaComercializacao);
        if (ultima > hoje)
            return falha(QStringLiteral("Data da Última Comercialização não pode ser posterior à data atual."),
                         Campo::UltimaComercializacao);
        // Compared with the start date already parsed above, so the last sale cannot come before
        // the first.
        if (ultima < inicio)
            return falha(QStringLiteral("Data da Última Comercialização não pode ser inferior à data de início "
                                        "da comercialização."),
                         Campo::UltimaComercializacao);
    }
    if (!DataEmBranco(plano.DT_ULT_PROTOCOLO_NTA)) {
        const QDate protocolo = Data(plano.DT_ULT_PROTOCOLO_NTA);
        if (!protocolo.isValid())
            return falha(QStringLiteral("Digite uma data válida para a Data do Protocolo."), Campo::DataProtocolo);
        if (protocolo > hoje)
            return falha(QStringLiteral("Data do Protocolo não pode ser posterior à data atual."),
                         Campo::DataProtocolo);
    }
    // Checked even when the protocol date is blank; the limit is TamanhoProtocolo, 30 code points.
    if (caracteres(plano.NR_ULT_PROTOCOLO_NTA) > TamanhoProtocolo)
        return falha(excedeTamanho(QStringLiteral("Protocolo de Incorporação"), TamanhoProtocolo), Campo::Protocolo);
    return std::nullopt;
}

std::optional<Falha> ValidacaoInfoPlano::verificaPrecoEContratacao(const PlanoEmEdicao &plano)
{
    if (plano.CD_TIPO_FINANC == 0)
        return falha(QStringLiteral("Selecione a \"Formação do Preço\"."), Campo::FormacaoPreco);
    // Only financing type 2 requires the post-established option; any other non-zero type passes
    // with that field empty.
    if (plano.CD_TIPO_FINANC == 2 && plano.CD_OPCAO_POS_ESTABELECIDO.isEmpty())
        return falha(QStringLiteral("Selecione a \"Opção Pós-Estabelecido\"."), Campo::OpcaoPosEstabelecido);
    // For a collective plan, at least one of the three bond flags must be set; a plan for which
    // coletivo() is false skips this check and the participation check below.
    if (plano.coletivo() && !plano.LG_VB_VINCULO_ATIVO && !plano.LG_VB_VINCULO_INATIVO && !plano.LG_VB_SEM_VINCULO)
        return falha(QStringLiteral("Por favor, selecione pelo menos um \"Vínculo do Beneficiário\"."), Campo::Vinculo);
    if (plano.acomodacaoAplica() && plano.CD_PADRAO_ACOMODACAO.isEmpty())
        return falha(QStringLiteral("Selecione o \"Padrão de Acomodação\"."), Campo::Acomodacao);
    if (plano.coletivo() && plano.CD_PARTC_FINANC_PJ.isEmpty())
        return falha(QStringLiteral("Selecione a \"Participação Financeira do Contratante\"."), Campo::Participacao);
    return std::nullopt;
}
