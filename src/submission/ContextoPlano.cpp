/*
 * Builds one plan's context from its TB_PLANOS row and the run's facts, so that every check reads
 * the same typed values and flags instead of deriving them again. Carrega first copies the plain
 * columns and then the flags that combine them, because the later flags read fields set above
 * them. planoDoErro and dispensaNotaTecnica read the filled fields afterwards.
 */
#include "ContextoPlano.h"

#include "submission/DataInformada.h"

namespace {

const QString Sim = QStringLiteral("S");

} // namespace

ContextoPlano ContextoPlano::Carrega(const QVariantMap &linha, const Execucao &execucao)
{
    ContextoPlano c;
    c.linha = linha;
    c.cdOper = execucao.cdOper;
    // Every typed field is read through valor, so a NULL or absent column reads 0 or an empty text
    // instead of failing.
    c.SEQ_PLANO = c.valor("SEQ_PLANO").toInt();
    c.NR_REG_PLANO = c.valor("NR_REG_PLANO").toString();
    c.SQ_DESDOBRAMENTO = c.valor("SQ_DESDOBRAMENTO").toInt();
    c.CD_ABRANGENCIA = c.valor("CD_ABRANGENCIA").toInt();
    c.CD_TIPO_CONTRATO = c.valor("CD_TIPO_CONTRATO").toInt();
    c.CD_SEGMENTACAO = c.valor("CD_SEGMENTACAO").toInt();
    c.CD_TIPO_FINANC = c.valor("CD_TIPO_FINANC").toInt();
    c.CD_REGIAO_COBERTURA = c.valor("CD_REGIAO_COBERTURA").toInt();
    c.DT_REGISTRO = DataInformada(c.valor("DT_REGISTRO"));
    c.LG_VB_VINCULO_ATIVO = c.texto("LG_VB_VINCULO_ATIVO");
    c.LG_VB_VINCULO_INATIVO = c.texto("LG_VB_VINCULO_INATIVO");
    c.nmPlano = c.texto("NM_PLANO");
    c.padraoAcomodacao = c.texto("CD_PADRAO_ACOMODACAO");
    c.partcFinancPj = c.texto("CD_PARTC_FINANC_PJ");
    c.opcaoPosEstabelecido = c.texto("CD_OPCAO_POS_ESTABELECIDO");

    const QString situacao = c.texto("TP_SITUACAO");
    // Only the exact trimmed letters C or T count, so an empty situation reads as neither.
    c.transferidoOuCancelado = situacao == QLatin1String("C") || situacao == QLatin1String("T");
    c.descontos = c.valor("CD_CLASSIF_PRODUTO").toInt() == 2;
    c.principal = c.SQ_DESDOBRAMENTO == 0;
    c.foraDeComercializacao = c.texto("LG_COMERCIALIZADO") == QLatin1String("N");
    c.naoAdequado = execucao.naoAdequado;

    const bool semRede =
        c.transferidoOuCancelado || c.descontos || c.naoAdequado || execucao.operadoraOdontologica;
    // Both network flags are false for segmentation 4 or any plan in semRede. The area flag also
    // needs LG_TOTAL_LIVRE_ESCOLHA other than S, so a NULL there keeps it on.
    c.verificaRede = c.CD_SEGMENTACAO != 4 && !semRede;
    c.verificaRedeArea = c.verificaRede && c.texto("LG_TOTAL_LIVRE_ESCOLHA") != Sim;

    // dispensaNotaTecnica reads CD_TIPO_CONTRATO, the two bond flags, partcFinancPj and
    // CD_TIPO_FINANC, so all of them must already be set at this point.
    c.notaTecnicaObrigatoria = execucao.naConciliacao && !c.dispensaNotaTecnica() && c.CD_SEGMENTACAO != 4 &&
                               !c.descontos && !c.transferidoOuCancelado && !c.naoAdequado &&
                               !c.foraDeComercializacao;
    // A registration that was split sends its notes with its products, not with the registered plan.
    if (c.notaTecnicaObrigatoria && c.principal)
        c.notaTecnicaObrigatoria = !execucao.temDesdobramento(c.NR_REG_PLANO);
    return c;
}

PlanoDoErro ContextoPlano::planoDoErro() const
{
    PlanoDoErro plano;
    plano.seqPlano = SEQ_PLANO;
    plano.nmPlano = nmPlano;
    // The three codes go out as the raw column values rather than the int fields, so a NULL stays
    // NULL in the error list.
    plano.cdSegmentacao = valor("CD_SEGMENTACAO");
    plano.cdContratacao = valor("CD_TIPO_CONTRATO");
    plano.cdAbrangencia = valor("CD_ABRANGENCIA");
    plano.nrRegPlano = NR_REG_PLANO;
    return plano;
}

bool ContextoPlano::dispensaNotaTecnica() const
{
    // Example: CD_TIPO_CONTRATO 3, LG_VB_VINCULO_INATIVO "S" and partcFinancPj "C" is exempt.
    // CD_TIPO_FINANC 2 is exempt whatever the contract is.
    const bool coletivo = CD_TIPO_CONTRATO == 2 || CD_TIPO_CONTRATO == 3;
    const bool comVinculo = LG_VB_VINCULO_ATIVO == Sim || LG_VB_VINCULO_INATIVO == Sim;
    return (coletivo && comVinculo && partcFinancPj == QLatin1String("C")) || CD_TIPO_FINANC == 2;
}
