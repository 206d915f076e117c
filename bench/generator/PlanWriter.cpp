/*
 * Turns each generated plan into database rows: one TB_Planos row built by planRow, one
 * TA_CONTROLE_LOTE row when the plan carries a lot, and one TB_PLANOS_PROTOCOLOS row when it has a
 * resend protocol. Each of the three inserts is prepared once before the loop and then executed
 * per row, in the order of the plans. Values are bound by position, so every value list here must
 * keep the order of its column list in write. A failed insert throws from TableInserter, and the
 * plans after it are not written.
 */
#include "PlanWriter.h"

#include <QHash>
#include <QSqlDatabase>
#include <QVariant>

#include "DemoValue.h"
#include "TableInserter.h"

namespace {

using V = DemoValue;

// Answers the fixed description of a lot code; a code outside the table, such as 10, gets the
// default-constructed QString that QHash::value returns for a missing key.
QString lotDescription(int lot)
{
    // Built on the first call and shared by every later call.
    static const QHash<int, QString> descriptions{
        {1, "Lote 01 - Adequação de segmentação, contratação e abrangência"},
        {2, "Lote 02 - Adequação com rede hospitalar obrigatória"},
        {3, "Lote 03 - Adequação da segmentação assistencial"},
        {4, "Lote 04 - Adequação da segmentação assistencial com rede hospitalar obrigatória"},
        {5, "Lote 05 - Adequação do tipo de contratação"},
        {6, "Lote 06 - Adequação do tipo de contratação com rede hospitalar obrigatória"},
        {7, "Lote 07 - Adequação da abrangência geográfica"},
        {8, "Lote 08 - Adequação da abrangência geográfica com rede hospitalar obrigatória"},
        {9, "Lote 09 - Planos sem necessidade de adequação"},
        {21, "Lote 21 - Adequação sem desdobramento do plano"},
        {22, "Lote 22 - Adequação sem desdobramento do plano, com rede hospitalar obrigatória"},
        {50, "Lote 50 - Adequação para a segmentação odontológica"},
        {99, "Lote 99 - Plano excluído da adequação"}};
    return descriptions.value(lot);
}

// Builds the 44 TB_Planos values in the same order as the column list in write; adding or moving a
// column means changing both lists at the same position.
QVariantList planRow(const QVariant &oper, const DemoPlan &plan)
{
    const DemoPlan::Transfer &transfer = plan.transfer;
    // A transfer's CNPJ and operator name go to the origin pair when it is incoming and to the
    // destination pair otherwise. For example, incoming set fills CD_CNPJ_ORIGEM and
    // NM_OPER_ORIGEM, while CD_CNPJ_DESTINO and NM_OPER_DESTINO get an empty QString through
    // V::text.
    const QString origin = transfer.incoming ? transfer.cnpj : QString();
    const QString destination = transfer.incoming ? QString() : transfer.cnpj;
    // A negative beneficiary count is written as NULL, so -1 gives NULL while 0 stays 0.
    // NM_ARQ_RETORNO, NR_ULT_PROTOCOLO_NTA and DT_ULT_PROTOCOLO_NTA always get a null QVariant.
    // seq, nrReg, name, segmentacao, contrato, abrangencia and statusEnvio go in as they are,
    // without DemoValue conversion.
    return {plan.seq,
            oper,
            plan.nrReg,
            V::code(plan.sq),
            plan.name,
            plan.segmentacao,
            plan.contrato,
            plan.abrangencia,
            V::code(plan.financ),
            V::code(plan.classif),
            V::code(plan.regiao),
            V::code(plan.situacao),
            V::day(plan.situationDay),
            V::flag(plan.tpSituacao),
            V::flag(transfer.kind),
            V::day(transfer.day),
            V::text(origin),
            V::text(transfer.incoming ? transfer.name : QString()),
            V::text(destination),
            V::text(transfer.incoming ? QString() : transfer.name),
            V::day(plan.registeredDay),
            V::day(plan.saleStartDay),
            V::flag(plan.cancelado),
            V::flag(plan.confSegm),
            V::flag(plan.consistente),
            V::flag(plan.acomodacao),
            V::flag(plan.partcPj),
            V::flag(plan.opcaoPos),
            V::flag(plan.coparticipacao),
            V::flag(plan.franquia),
            V::flag(plan.vbAtivo),
            V::flag(plan.vbInativo),
            V::flag(plan.vbSem),
            V::flag(plan.livreEscolha),
            plan.beneficiarios < 0 ? QVariant() : QVariant(plan.beneficiarios),
            plan.statusEnvio,
            V::text(plan.protocol),
            V::text(plan.protocolDate),
            QVariant(),
            V::flag(plan.comercializado),
            V::day(plan.lastSaleDay),
            QVariant(),
            QVariant(),
            V::flag(plan.alteraDados)};
}

} // namespace

void PlanWriter::write(const QSqlDatabase &db, const QString &operatorCode, const QList<DemoPlan> &plans)
{
    TableInserter planInsert(db, QStringLiteral("TB_Planos"),
                             {"SEQ_PLANO",
                              "CD_OPER",
                              "NR_REG_PLANO",
                              "SQ_DESDOBRAMENTO",
                              "NM_PLANO",
                              "CD_SEGMENTACAO",
                              "CD_TIPO_CONTRATO",
                              "CD_ABRANGENCIA",
                              "CD_TIPO_FINANC",
                              "CD_CLASSIF_PRODUTO",
                              "CD_REGIAO_COBERTURA",
                              "CD_SITUACAO",
                              "DT_SITUACAO",
                              "TP_SITUACAO",
                              "TP_TRANSFERENCIA",
                              "DT_TRANSFERENCIA",
                              "CD_CNPJ_ORIGEM",
                              "NM_OPER_ORIGEM",
                              "CD_CNPJ_DESTINO",
                              "NM_OPER_DESTINO",
                              "DT_REGISTRO",
                              "DT_INI_COMERC",
                              "LG_CANCELADO",
                              "LG_CONF_SEGM",
                              "LG_CONSISTENTE",
                              "CD_PADRAO_ACOMODACAO",
                              "CD_PARTC_FINANC_PJ",
                              "CD_OPCAO_POS_ESTABELECIDO",
                              "LG_FM_COPARTICIPACAO",
                              "LG_FM_FRANQUIA",
                              "LG_VB_VINCULO_ATIVO",
                              "LG_VB_VINCULO_INATIVO",
                              "LG_VB_SEM_VINCULO",
                              "LG_TOTAL_LIVRE_ESCOLHA",
                              "QT_BENEFICIARIO_INFORMADO_OPER",
                              "CD_STATUS_ENVIO",
                              "NR_PROTOCOLO_REGISTRO",
                              "DT_PROTOCOLO_REGISTRO",
                              "NM_ARQ_RETORNO",
                              "LG_COMERCIALIZADO",
                              "DT_ULTIMA_COMERCIALIZACAO",
                              "NR_ULT_PROTOCOLO_NTA",
                              "DT_ULT_PROTOCOLO_NTA",
                              "LG_ALTERA_DADOS"});
    TableInserter lotInsert(db, QStringLiteral("TA_CONTROLE_LOTE"),
                            {"CD_OPER", "SEQ_PLANO", "NR_REG_PLANO", "CD_LOTE", "DE_LOTE", "LG_ALT_SEGM",
                             "LG_ALT_CONT", "LG_ALT_ABRA", "LG_ALT_REFE", "LG_ALT_REDE", "LG_SEM_ALT",
                             "LG_REG_PROC", "LG_COMERC_PROD", "LG_ENVIOU_REDE"});
    TableInserter protocolInsert(
        db, QStringLiteral("TB_PLANOS_PROTOCOLOS"),
        {"CD_OPER", "SEQ_PLANO", "NR_REG_PLANO", "NR_PROTOCOLO_REENVIO", "DT_PROTOCOLO_REENVIO"});
    // Wrapped once, so the same operator value fills the CD_OPER column of all three tables.
    const QVariant oper(operatorCode);
    for (const DemoPlan &plan : plans) {
        planInsert.insert(planRow(oper, plan));
        // Only plans whose lot is set get a control-lot row. Its code fills CD_LOTE and also
        // selects DE_LOTE, so an unknown code writes an empty description.
        if (plan.lot) {
            const DemoPlan::Lot &lot = *plan.lot;
            lotInsert.insert({oper, plan.seq, plan.nrReg, lot.code, lotDescription(lot.code),
                              V::flag(lot.altSegm), V::flag(lot.altCont), V::flag(lot.altAbra),
                              V::flag(lot.altRefe), V::flag(lot.altRede), V::flag(lot.semAlt),
                              V::flag(lot.regProc), V::flag(lot.comercProd), V::flag(lot.enviouRede)});
        }
        // An empty resend protocol gets no protocol row. Otherwise the protocol and its date are
        // stored as given, without DemoValue conversion.
        if (!plan.resendProtocol.isEmpty())
            protocolInsert.insert({oper, plan.seq, plan.nrReg, plan.resendProtocol, plan.resendDate});
    }
}
