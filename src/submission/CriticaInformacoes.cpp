/*
 * Runs the plan-information checks on one ContextoPlano. Each failure files its own error in the
 * export and clears m_valido through erro. Critica resets m_valido, skips the commercialisation
 * rules for discount plans, and always runs the option, coverage and beneficiary rules, so every
 * failure of a plan is listed, not just the first. The three counting statements are prepared once
 * in the constructor. They are run through conta, which finishes each statement so it can be
 * executed again for the next plan.
 */
#include "CriticaInformacoes.h"

#include "submission/ContextoPlano.h"
#include "submission/DataInformada.h"
#include "submission/TDmExportacao.h"

namespace {

const QString Sim = QStringLiteral("S");
const QString Nao = QStringLiteral("N");

// Only the first character is compared, and an empty text is false before at() is reached.
// Example: "Sim" against "NS" is true.
bool comecaComUmaDe(const QString &texto, const char *letras)
{
    return !texto.isEmpty() && QLatin1String(letras).contains(texto.at(0));
}

} // namespace

// Parameters bind by position: CD_OPER then SEQ_PLANO for the first two statements, CD_OPER then
// NR_REG_PLANO for the third. These match the lists passed to conta below.
CriticaInformacoes::CriticaInformacoes(const QSqlDatabase &db, TDmExportacao &exportacao, const QDate &hoje)
    : m_exportacao(exportacao), m_hoje(hoje),
      m_qryServicosOpcionais(
          db, QStringLiteral(
                  "SELECT COUNT(*) AS TOTAL FROM RL_PLANOS_SERV_OPC WHERE CD_OPER = ? AND SEQ_PLANO = ?")),
      m_qryCoberturasAmbulatoriais(
          db, QStringLiteral("SELECT COUNT(*) AS TOTAL FROM RL_PLANOS_TIPO_COBERTURA WHERE CD_OPER = ? "
                             "AND SEQ_PLANO = ? AND CD_TIPO_COBERTURA IN (1, 2, 4, 5)")),
      m_qryDesdobramentosAtivos(
          db, QStringLiteral("SELECT COUNT(*) FROM TB_PLANOS WHERE CD_OPER = ? AND NR_REG_PLANO = ? "
                             "AND SQ_DESDOBRAMENTO > 0 AND (TP_SITUACAO = 'N' OR TP_SITUACAO IS NULL)"))
{
}

bool CriticaInformacoes::Critica(const ContextoPlano &c)
{
    // Reset for each plan, since one object checks every plan of the run.
    m_valido = true;
    // Tests the raw column, because a NULL classification would read as 0 in ContextoPlano and
    // could not be told apart there.
    if (c.valor("CD_CLASSIF_PRODUTO").isNull())
        erro(c, QStringLiteral("Classificação do Plano"),
             QStringLiteral("Manutenção de Planos - Classificação do Plano não informada."));
    if (!c.descontos)
        criticaComercializacao(c);
    criticaOpcoes(c);
    criticaCoberturas(c);
    criticaBeneficiarios(c);
    return m_valido;
}

void CriticaInformacoes::criticaComercializacao(const ContextoPlano &c)
{
    if (!DataInformada(c.valor("DT_INI_COMERC")).isValid())
        erro(c, QStringLiteral("Data Início de Comercialização"),
             QStringLiteral("Manutenção de Planos - Data de Início de Comercialização não informada."));

    // A NULL column reads as empty here and is reported as not informed, and then none of the date
    // rules run.
    const QString comercializado = c.texto("LG_COMERCIALIZADO");
    const QString indicador = QStringLiteral("Indicador de Comercialização");
    if (comercializado.isEmpty()) {
        erro(c, indicador,
             QStringLiteral("Manutenção de Planos - Indicador de Comercialização não informado."));
    } else {
        // Only the first letter is tested here. The date rules below compare the whole text with S
        // or N, so a value like "Sx" passes this test yet meets none of them.
        if (!comecaComUmaDe(comercializado, "NS"))
            erro(c, indicador,
                 QStringLiteral("Manutenção de Planos - Indicador de Comercialização inválido."));
        const QDate ultima = DataInformada(c.valor("DT_ULTIMA_COMERCIALIZACAO"));
        const QString campo = QStringLiteral("Data Última Comercialização");
        // The three branches are exclusive: N without a date, S with a date, then N with a date
        // after today.
        if (comercializado == Nao && !ultima.isValid())
            erro(c, campo,
                 QStringLiteral("Manutenção de Planos - Data da Última Comercialização não informada."));
        else if (comercializado == Sim && ultima.isValid())
            erro(
                c, campo,
                QStringLiteral("Manutenção de Planos - Data da Última Comercialização não deve ser informada "
                               "para Planos em comercialização."));
        else if (comercializado == Nao && ultima > m_hoje)
            erro(c, campo,
                 QStringLiteral(
                     "Manutenção de Planos - Data da Última Comercialização não pode ser posterior à "
                     "data atual."));
    }

    // This sits outside the indicator block, but it only fires when the indicator is exactly N and
    // the protocol date falls after today.
    if (comercializado == Nao && DataInformada(c.valor("DT_ULT_PROTOCOLO_NTA")) > m_hoje)
        erro(c, QStringLiteral("Data Protocolo"),
             QStringLiteral(
                 "Manutenção de Planos - Data do Protocolo do último anexo de Nota Técnica enviado à KDV "
                 "não pode ser posterior à data atual."));
}

void CriticaInformacoes::criticaOpcoes(const ContextoPlano &c)
{
    // Accommodation is checked for every segmentation except 1, 4 and 8, and must start with C or
    // I.
    if (c.CD_SEGMENTACAO != 1 && c.CD_SEGMENTACAO != 4 && c.CD_SEGMENTACAO != 8)
        criticaOpcao(c, "CD_PADRAO_ACOMODACAO", "CI", QStringLiteral("Padrão de Acomodação"),
                     QStringLiteral("Manutenção de Planos - Padrão de Acomodação não informado."),
                     QStringLiteral("Manutenção de Planos - Padrão de Acomodação inválido."));
    // Only a NULL fails. Any stored text, even a blank one, passes this check.
    if (c.valor("LG_TOTAL_LIVRE_ESCOLHA").isNull())
        erro(c, QStringLiteral("Livre Escolha"),
             QStringLiteral("Não foi selecionada opção informando se o plano opera exclusivamente como Livre "
                            "Escolha."));
    // The company share is checked for every contract type other than 1, and must start with C or
    // S.
    if (c.CD_TIPO_CONTRATO != 1)
        criticaOpcao(
            c, "CD_PARTC_FINANC_PJ", "CS", QStringLiteral("Participação Financeira"),
            QStringLiteral(
                "Manutenção de Planos - Participação Financeira da Pessoa Jurídica não informada."),
            QStringLiteral("Manutenção de Planos - Participação Financeira da Pessoa Jurídica inválida."));
    // The post-established option applies only when CD_TIPO_FINANC is 2, and must start with C or
    // R.
    if (c.CD_TIPO_FINANC == 2)
        criticaOpcao(c, "CD_OPCAO_POS_ESTABELECIDO", "CR", QStringLiteral("Opções de pós-estabelecido"),
                     QStringLiteral("Manutenção de Planos - Opção de pós-estabelecido não informada."),
                     QStringLiteral("Manutenção de Planos - Opção de pós-estabelecido inválida."));
}

void CriticaInformacoes::criticaOpcao(const ContextoPlano &c, const char *coluna, const char *letras,
                                      const QString &campo, const QString &naoInformada,
                                      const QString &invalida)
{
    // NULL means not informed. A stored blank text is not NULL, but it trims to empty and fails
    // comecaComUmaDe, so it is reported as invalid.
    if (c.valor(coluna).isNull())
        erro(c, campo, naoInformada);
    else if (!comecaComUmaDe(c.texto(coluna), letras))
        erro(c, campo, invalida);
}

void CriticaInformacoes::criticaCoberturas(const ContextoPlano &c)
{
    // Only segmentations 5 and 11 get these rules. For both, financing 3 is rejected as mixed
    // pricing before the per-segmentation count.
    if (c.CD_SEGMENTACAO != 5 && c.CD_SEGMENTACAO != 11)
        return;
    if (c.CD_TIPO_FINANC == 3)
        erro(c, QStringLiteral("Formação de Preço"),
             QStringLiteral("Manutenção de Planos - Plano não pode possuir Formação de Preço misto."));
    if (c.CD_SEGMENTACAO == 5) {
        // For segmentation 5, any optional-service row fails the plan. For 11, any coverage of
        // types 1, 2, 4 or 5 fails it.
        if (conta(m_qryServicosOpcionais, {c.cdOper, c.SEQ_PLANO}) > 0)
            erro(c, QStringLiteral("Plano Referência"),
                 QStringLiteral(
                     "Manutenção de Planos - Plano não pode possuir Serviços e Coberturas adicionais."));
    } else if (conta(m_qryCoberturasAmbulatoriais, {c.cdOper, c.SEQ_PLANO}) > 0) {
        erro(c, QStringLiteral("Livre escolha de prestadores"),
             QStringLiteral("Manutenção de Planos - Plano não pode possuir os itens: Consulta Médica, Exames "
                            "Complementares, Terapias e Atendimento Ambulatorial."));
    }
}

void CriticaInformacoes::criticaBeneficiarios(const ContextoPlano &c)
{
    // Only split products with a sequence from 1 to 49 are checked. The principal plan (0) skips
    // this.
    if (c.SQ_DESDOBRAMENTO < 1 || c.SQ_DESDOBRAMENTO > 49)
        return;
    const QString campo = QStringLiteral("Quantidade de Beneficiários");
    const QVariant quantidade = c.valor("QT_BENEFICIARIO_INFORMADO_OPER");
    if (quantidade.isNull())
        erro(c, campo, QStringLiteral("Quantidade de Beneficiários deve ser preenchida."));
    else if (quantidade.toInt() <= 0 && conta(m_qryDesdobramentosAtivos, {c.cdOper, c.NR_REG_PLANO}) > 1)
        erro(c, campo, QStringLiteral("Quantidade de Beneficiários deve ser maior que 0 (zero)."));
}

int CriticaInformacoes::conta(DirectQuery &query, const QVariantList &parametros)
{
    query.exec(parametros);
    // An empty result counts as 0. finish releases the statement so the next exec starts clean.
    const int total = query.next() ? query.value(0).toInt() : 0;
    query.finish();
    return total;
}

void CriticaInformacoes::erro(const ContextoPlano &c, const QString &campo, const QString &mensagem)
{
    // Every error is filed under this plan's columns, and the plan is marked invalid.
    m_exportacao.RegistrarErro(campo, mensagem, c.planoDoErro());
    m_valido = false;
}
