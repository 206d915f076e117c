/*
 * Upgrades a data file that already holds the marker table to the structure and content the
 * program expects. AtualizaEstrutura runs a fixed list of steps, each inside its own savepoint
 * through emPasso, so a failing step undoes only its own changes and its throw stops the steps
 * after it. Most steps test before they change anything, adding columns only when missing and
 * updating only rows that differ, so a repeated start changes little or nothing. All SQL goes
 * through the TDmConexao's shared query, using primeiraLinha for reads and executa for commands.
 */
#include "TdmMigracao.h"

#include <utility>

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include "data/MunicipalityMerge.h"
#include "common/MyMessageDlg.h"
#include "data/PendingTransmissionResults.h"
#include "data/Schema.h"
#include "data/TDmConexao.h"
#include "data/TableRebuild.h"
#include "platform/ColumnType.h"
#include "platform/Money.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"

namespace {

// Values stored in the file's S/N flag columns.
const QString Sim = QStringLiteral("S");
const QString Nao = QStringLiteral("N");
const QString Consolidado = QStringLiteral("CONSOLIDADO");

QString quoted(const QString &identifier)
{
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

// The lot row's registered plan (not a split product) that also meets condition.
QString planoDoLote(const QString &condicao)
{
    // The condition's own placeholders come after those of the enclosing UPDATE, so their values
    // go last in the parameter list.
    return QStringLiteral("EXISTS (SELECT 1 FROM TB_PLANOS PLN WHERE PLN.CD_OPER = TA_CONTROLE_LOTE.CD_OPER "
                          "AND PLN.SEQ_PLANO = TA_CONTROLE_LOTE.SEQ_PLANO "
                          "AND PLN.NR_REG_PLANO = TA_CONTROLE_LOTE.NR_REG_PLANO "
                          "AND PLN.SQ_DESDOBRAMENTO IS NULL AND %1)")
        .arg(condicao);
}

// Sums and counts may come back as real numbers or as NULL: NULL reads as 0, and 2.0 rounds to 2.
qint64 inteiro(const QVariant &valor)
{
    return qRound64(valor.toDouble());
}

} // namespace

TdmMigracao::TdmMigracao(TDmConexao &conexao, const QString &versaoAplicacao)
    : m_conexao(conexao), m_versaoAplicacao(versaoAplicacao)
{
}

// The order matters: invalidaDesdobramentos reads LG_REG_PROC after corrigeLotes has cleared it,
// copiaIdentidadeOriginal needs the columns that adicionaIdentidadeOriginal adds, and the indexes
// come last, once every column exists.
void TdmMigracao::AtualizaEstrutura()
{
    emPasso(&TdmMigracao::adicionaColunasComercializacao);
    emPasso(&TdmMigracao::adicionaIdentidadeOriginal);
    emPasso(&TdmMigracao::adicionaColunasEnvio);
    emPasso(&TdmMigracao::corrigeLotes);
    emPasso(&TdmMigracao::removeVinculosEncerrados);
    emPasso(&TdmMigracao::adicionaAlteraDados);
    emPasso(&TdmMigracao::ampliaSituacao);
    emPasso(&TdmMigracao::consolidaTaxas);
    emPasso(&TdmMigracao::incluiMunicipios);
    emPasso(&TdmMigracao::invalidaDesdobramentos);
    // The files this step reads stay in m_protocolosLidos; std::exchange below empties that list,
    // so no file is removed twice.
    emPasso(&TdmMigracao::aplicaResultadosPendentes);
    // Only once their protocols are committed: a file gone before that would lose its result.
    for (const QString &arquivo : std::exchange(m_protocolosLidos, {}))
        QFile::remove(arquivo);
    emPasso(&TdmMigracao::correcoesFixas);
    emPasso(&TdmMigracao::copiaIdentidadeOriginal);
    emPasso(&TdmMigracao::adicionaIdKdv);
    emPasso(&TdmMigracao::ativaSituacao29);
    emPasso(&TdmMigracao::criaIndices);
}

bool TdmMigracao::ExisteCampo(const QString &tabela, const QString &campo)
{
    try {
        // Names compare exactly, case included; a table that does not exist yields no rows and so
        // answers false.
        QSqlQuery colunas = SqlConnection::exec(
            m_conexao.ADOConnection(), QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabela});
        while (colunas.next()) {
            if (colunas.value(0).toString() == campo)
                return true;
        }
    } catch (const DatabaseError &) {
        // A table that cannot be read has no columns to offer.
    }
    return false;
}

void TdmMigracao::CriaCampo(const QString &tabela, const QString &campo, int tamanho, const QString &tipo)
{
    const QString palavra = tipo.toUpper();
    QString declaracao;
    // A text without a size is as wide as Jet makes it: 255.
    if (palavra == QLatin1String("TEXTO"))
        declaracao = ColumnType{ColumnKind::Text, tamanho > 0 ? tamanho : 255}.declaration();
    else if (palavra == QLatin1String("REAL") || palavra == QLatin1String("DUPLO"))
        declaracao = ColumnType{ColumnKind::Double, 0}.declaration();
    else if (palavra == QLatin1String("DATA"))
        declaracao = ColumnType{ColumnKind::DateTime, 0}.declaration();
    else if (palavra == QLatin1String("INTEIRO"))
        declaracao = ColumnType{ColumnKind::Long, 0}.declaration();
    else if (palavra == QLatin1String("MEMORANDO"))
        declaracao = ColumnType{ColumnKind::Memo, 0}.declaration();
    else {
        // An unknown type word shows an error dialog addressed to the developer.
        MyMessageDlg(
            QStringLiteral("Caro desenvolvedor, defina o parâmetro do tipo do campo a ser criado como "
                           "TEXTO, REAL, INTEIRO ou DATA."),
            Prompter::Kind::Error, Prompter::Ok);
        if (tamanho > 0)
            declaracao = QStringLiteral("(%1)").arg(tamanho);
    }
    executa(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quoted(tabela), quoted(campo), declaracao));
}

int TdmMigracao::ProximoValor(const QString &tabela, const QString &campo)
{
    const QVariant ultimo =
        primeiraLinha(QStringLiteral("SELECT MAX(%1) AS ProxSeq FROM %2").arg(campo, tabela)).value(0);
    return ultimo.toInt() + 1;
}

void TdmMigracao::emPasso(void (TdmMigracao::*etapa)())
{
    // Outside a transaction, SAVEPOINT opens one and RELEASE commits it; inside a transaction,
    // both only mark and free a point to return to.
    executa(QStringLiteral("SAVEPOINT migracao"));
    try {
        (this->*etapa)();
    } catch (...) {
        try {
            // ROLLBACK TO leaves the savepoint open, so RELEASE must still follow.
            executa(QStringLiteral("ROLLBACK TO migracao"));
            executa(QStringLiteral("RELEASE migracao"));
        } catch (const QelmError &) {
            // The step's own error is the one to report.
        }
        throw;
    }
    executa(QStringLiteral("RELEASE migracao"));
}

QVariantList TdmMigracao::primeiraLinha(const QString &sql, const QVariantList &params)
{
    QSqlQuery &consulta = m_conexao.AbreConsulta(sql, params);
    QVariantList valores;
    // With no row, the list stays empty, and its value(0) is an invalid QVariant that reads as 0
    // or as empty text.
    if (consulta.next()) {
        for (int i = 0; i < consulta.record().count(); ++i)
            valores << consulta.value(i);
    }
    // Frees the shared query before the caller runs anything else.
    consulta.finish();
    return valores;
}

void TdmMigracao::executa(const QString &sql, const QVariantList &params)
{
    m_conexao.ExecutaComando(sql, params);
}

// The condition is parenthesised so that an OR inside it stays under the AND. IS NOT compares NULL
// as a value, so a NULL target updates only the rows that are not NULL yet, and COLLATE BINARY
// makes "s" differ from "S".
void TdmMigracao::corrige(const QString &tabela, const QString &coluna, const QVariant &valor,
                          const QString &condicao)
{
    // Rows that already hold the value are left alone, so a repeated start writes nothing.
    executa(QStringLiteral("UPDATE %1 SET %2 = ? WHERE (%3) AND %2 IS NOT ? COLLATE BINARY")
                .arg(tabela, coluna, condicao),
            {valor, valor});
}

void TdmMigracao::adicionaColunasComercializacao()
{
    // Only the first column is tested, because the four columns are added together.
    if (ExisteCampo(QStringLiteral("TB_PLANOS"), QStringLiteral("LG_COMERCIALIZADO")))
        return;
    CriaCampo(QStringLiteral("TB_PLANOS"), QStringLiteral("LG_COMERCIALIZADO"), 1, QStringLiteral("TEXTO"));
    CriaCampo(QStringLiteral("TB_PLANOS"), QStringLiteral("DT_ULTIMA_COMERCIALIZACAO"), 0,
              QStringLiteral("DATA"));
    CriaCampo(QStringLiteral("TB_PLANOS"), QStringLiteral("DT_ULT_PROTOCOLO_NTA"), 0, QStringLiteral("DATA"));
    CriaCampo(QStringLiteral("TB_PLANOS"), QStringLiteral("NR_ULT_PROTOCOLO_NTA"), 30,
              QStringLiteral("TEXTO"));
}

void TdmMigracao::adicionaIdentidadeOriginal()
{
    if (ExisteCampo(QStringLiteral("TB_Estab_Saude"), QStringLiteral("CD_CNPJ_ESTB_SAUD_ORIGINAL")))
        return;
    CriaCampo(QStringLiteral("TB_Estab_Saude"), QStringLiteral("CD_CNPJ_ESTB_SAUD_ORIGINAL"), 14,
              QStringLiteral("TEXTO"));
    CriaCampo(QStringLiteral("TB_Estab_Saude"), QStringLiteral("RAZAO_SOCIAL_ESTB_SAUD_ORIGINAL"), 60,
              QStringLiteral("TEXTO"));
    // Fills the new columns at once for establishments already included; the later step of the
    // same name then finds nothing left to fill.
    copiaIdentidadeOriginal();
}

void TdmMigracao::adicionaColunasEnvio()
{
    const struct {
        const char *nome;
        int tamanho;
        const char *tipo;
    } colunas[] = {{"QT_BENEFICIARIO_INFORMADO_OPER", 0, "INTEIRO"},
                   {"LG_TOTAL_LIVRE_ESCOLHA", 1, "TEXTO"},
                   {"NM_ARQ_RETORNO", 100, "TEXTO"},
                   {"NM_ARQ_ENVIO", 100, "TEXTO"}};
    // Each column is tested on its own, so a file that has some of them gets only the rest.
    for (const auto &coluna : colunas) {
        if (!ExisteCampo(QStringLiteral("TB_PLANOS"), QLatin1String(coluna.nome)))
            CriaCampo(QStringLiteral("TB_PLANOS"), QLatin1String(coluna.nome), coluna.tamanho,
                      QLatin1String(coluna.tipo));
    }
}

void TdmMigracao::corrigeLotes()
{
    // A lot with no split product of its registration is not processed.
    executa(QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_REG_PROC = NULL WHERE LG_REG_PROC IS NOT NULL "
                           "AND NOT EXISTS (SELECT 1 FROM TB_PLANOS "
                           "WHERE TB_PLANOS.NR_REG_PLANO = TA_CONTROLE_LOTE.NR_REG_PLANO "
                           "AND TB_PLANOS.CD_OPER = TA_CONTROLE_LOTE.CD_OPER "
                           "AND TB_PLANOS.SQ_DESDOBRAMENTO IS NOT NULL)"));
    // Cancelled and transferred plans get no network changes; active plans outside segmentation 4 may.
    executa(QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_ALT_REDE = ? WHERE LG_ALT_REDE = ? AND ") +
                planoDoLote(QStringLiteral("PLN.TP_SITUACAO IN (?, ?)")),
            {Nao, Sim, QStringLiteral("C"), QStringLiteral("T")});
    // With {Sim, Nao, Nao}, LG_ALT_REDE becomes S where it was N and the plan's TP_SITUACAO is N,
    // the value ativaSituacao29 gives active plans.
    const QString redeLiberada =
        QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_ALT_REDE = ? WHERE LG_ALT_REDE = ? AND ");
    executa(redeLiberada + planoDoLote(QStringLiteral("PLN.CD_SEGMENTACAO <> 4 AND PLN.TP_SITUACAO = ?")),
            {Sim, Nao, Nao});
    corrigeLotesOdontologicos();
    // The same release for plans that have no TP_SITUACAO at all.
    executa(redeLiberada + planoDoLote(QStringLiteral("PLN.CD_SEGMENTACAO <> 4 AND PLN.TP_SITUACAO IS NULL")),
            {Sim, Nao});
}

void TdmMigracao::corrigeLotesOdontologicos()
{
    const QString classificacao = primeiraLinha(QStringLiteral("SELECT ds_classificacao FROM Operadoras"))
                                      .value(0)
                                      .toString()
                                      .toUpper();
    // Operators of any other classification stop here. In the first update below, the five values
    // are, in order: the new LG_ALT_CONT S, the new LG_SEM_ALT N, the old LG_SEM_ALT S, the old
    // LG_ALT_CONT N and the plan's TP_SITUACAO N.
    if (classificacao != QLatin1String("ODONTOLOGIA DE GRUPO") &&
        classificacao != QStringLiteral("COOPERATIVA ODONTOLÓGICA"))
        return;
    // Active plans with an old combined contract type must change it, in lot 50.
    executa(QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_ALT_CONT = ?, CD_LOTE = 50, LG_SEM_ALT = ? "
                           "WHERE LG_SEM_ALT = ? AND LG_ALT_CONT = ? AND ") +
                planoDoLote(QStringLiteral("PLN.TP_SITUACAO = ? AND PLN.CD_TIPO_CONTRATO IN (4, 5, 6, 7)")),
            {Sim, Nao, Sim, Nao, Nao});
    // Active plans outside segmentation 4 must change their segmentation, in lot 50.
    executa(QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_ALT_SEGM = ?, CD_LOTE = 50, LG_SEM_ALT = ?, "
                           "LG_REG_PROC = NULL WHERE LG_ALT_SEGM = ? AND ") +
                planoDoLote(QStringLiteral("PLN.TP_SITUACAO = ? AND PLN.CD_SEGMENTACAO <> 4")),
            {Sim, Nao, Nao, Nao});
}

void TdmMigracao::removeVinculosEncerrados()
{
    // Only files that have the column can hold end dates to act on.
    if (ExisteCampo(QStringLiteral("RL_PLANOS_ESTAB_SAUDE"), QStringLiteral("DT_FIM_VINCULO")))
        executa(QStringLiteral("DELETE FROM RL_PLANOS_ESTAB_SAUDE WHERE DT_FIM_VINCULO IS NOT NULL"));
}

void TdmMigracao::adicionaAlteraDados()
{
    if (!ExisteCampo(QStringLiteral("TB_PLANOS"), QStringLiteral("LG_ALTERA_DADOS")))
        CriaCampo(QStringLiteral("TB_PLANOS"), QStringLiteral("LG_ALTERA_DADOS"), 1, QStringLiteral("TEXTO"));
}

void TdmMigracao::ampliaSituacao()
{
    const QSqlDatabase db = m_conexao.ADOConnection();
    // The database's own message when the table or the column is missing.
    SqlConnection::exec(db, QStringLiteral("SELECT DE_SITUACAO FROM TA_SITUACAO_PLANO LIMIT 0"));
    QSqlQuery tipo = SqlConnection::exec(
        db,
        QStringLiteral("SELECT type FROM pragma_table_info('TA_SITUACAO_PLANO') WHERE name = 'DE_SITUACAO' "
                       "COLLATE NOCASE"));
    // The width is read back from the declared type text. Only a width below 80 leads to a
    // rebuild: a width of 50 is rebuilt within this step's savepoint, while 80 or more is left as
    // it is, so a later start rebuilds nothing.
    const int largura = tipo.next() ? ColumnType::fromDeclaration(tipo.value(0).toString()).width : 0;
    tipo.finish();
    if (largura < 80)
        TableRebuild::changeColumnType(db, QStringLiteral("TA_SITUACAO_PLANO"), QStringLiteral("DE_SITUACAO"),
                                       {ColumnKind::Text, 80});
}

void TdmMigracao::consolidaTaxas()
{
    const qint64 transferidos =
        inteiro(primeiraLinha(QStringLiteral("SELECT COUNT(*) FROM TB_PLANOS P WHERE P.TP_TRANSFERENCIA = ?"),
                              {QStringLiteral("T")})
                    .value(0));
    const qint64 deOutraOperadora =
        inteiro(primeiraLinha(QStringLiteral("SELECT SUM(QT_PRODUTOS) FROM TB_TAXA_ANTIGA "
                                             "WHERE (CD_OPER_ORIGEM <> ?) "
                                             "AND (CD_OPER_ORIGEM <> NULL)"),
                              {QStringLiteral("")})
                    .value(0));
    const QVariantList totais =
        primeiraLinha(QStringLiteral("SELECT SUM(VL_PAGAMENTO), SUM(QT_PRODUTOS) FROM TB_TAXA_ANTIGA"));
    const Money valor = Money::fromDouble(totais.value(0).toDouble());
    qint64 produtos = inteiro(totais.value(1));
    // The adjustment can only lower the total: 100 products, 3 transfers and 5 in the second sum
    // give 98, while 5 transfers and 3 leave it at 100.
    if (transferidos < deOutraOperadora)
        produtos += transferidos - deOutraOperadora;

    const QVariantList consolidado =
        primeiraLinha(QStringLiteral("SELECT VL_PAGAMENTO, QT_PRODUTOS FROM TB_TAXA WHERE ID_PAGAMENTO = ?"),
                      {Consolidado});
    // An existing consolidated row is rewritten only when its value or its count differs.
    if (!consolidado.isEmpty()) {
        // Money is compared at the database's 4 decimals, so sums that only differ in binary noise match.
        if (Money::fromDouble(consolidado.value(0).toDouble()) != valor ||
            consolidado.value(1).toDouble() != static_cast<double>(produtos))
            executa(
                QStringLiteral("UPDATE TB_TAXA SET VL_PAGAMENTO = ?, QT_PRODUTOS = ? WHERE ID_PAGAMENTO = ?"),
                {valor.toDouble(), produtos, Consolidado});
        return;
    }
    const QVariant operadora = primeiraLinha(QStringLiteral("SELECT CD_OPER FROM OPERADORAS")).value(0);
    // When there is no consolidated row yet, a new one gets the next SEQ_Taxa, no payment date and
    // a balance equal to its product count.
    const int sequencia = ProximoValor(QStringLiteral("TB_Taxa"), QStringLiteral("SEQ_Taxa"));
    executa(
        QStringLiteral("INSERT INTO TB_TAXA (CD_OPER, SEQ_TAXA, ID_PAGAMENTO, DT_PAGAMENTO, VL_PAGAMENTO, "
                       "QT_PRODUTOS, QT_BENEFICIARIOS, CD_TIPO_DOC, LG_NOVO, QT_SALDO) "
                       "VALUES (?, ?, ?, NULL, ?, ?, 0, NULL, ?, ?)"),
        {operadora, sequencia, Consolidado, valor.toDouble(), produtos, Nao, produtos});
}

void TdmMigracao::incluiMunicipios()
{
    // The XML is looked for in the data directory, whose path already ends in a separator.
    MunicipalityMerge::apply(m_conexao.ADOConnection(),
                             m_conexao.DiretorioAplicacao() + QStringLiteral("Municipio.xml"));
}

void TdmMigracao::invalidaDesdobramentos()
{
    // Every split product of a lot not yet processed must be validated again.
    corrige(
        QStringLiteral("TB_PLANOS"), QStringLiteral("LG_CONSISTENTE"), Nao,
        QStringLiteral("SQ_DESDOBRAMENTO > 0 AND EXISTS (SELECT 1 FROM TA_CONTROLE_LOTE CLT "
                       "WHERE TB_PLANOS.CD_OPER = CLT.CD_OPER AND TB_PLANOS.NR_REG_PLANO = CLT.NR_REG_PLANO "
                       "AND CLT.LG_REG_PROC IS NULL)"));
}

void TdmMigracao::aplicaResultadosPendentes()
{
    // The files this step reads are kept, not removed, until AtualizaEstrutura has released the
    // step's savepoint.
    m_protocolosLidos = PendingTransmissionResults(m_conexao.ADOConnection()).apply();
}

void TdmMigracao::correcoesFixas()
{
    // Descriptions always come from the reference tables.
    corrige(QStringLiteral("RL_PLANOS_SERV_OPC"), QStringLiteral("DE_SERV_OPCIONAL"), QVariant(),
            QStringLiteral("1"));
    // As on the line above, condition 1 matches every row, so these descriptions become NULL
    // wherever they are not NULL already.
    corrige(QStringLiteral("RL_PLANOS_TIPO_COBERTURA"), QStringLiteral("DE_TIPO_COBERTURA"), QVariant(),
            QStringLiteral("1"));
    // Runs only when the version text passed to the constructor is exactly this one.
    if (m_versaoAplicacao == QLatin1String("1.4.1"))
        corrige(QStringLiteral("TA_Servicos_Opcionais"), QStringLiteral("DE_SERV_OPCIONAL"),
                QStringLiteral("Outros"), QStringLiteral("CD_SERV_OPCIONAL = 13"));
    corrige(QStringLiteral("TA_TIPO_CLAUSULA"), QStringLiteral("LG_SEGMENTACAO"), Sim,
            QStringLiteral("CD_TIPO_CLAUSULA = 18"));
    corrige(QStringLiteral("TA_TIPO_CLAUSULA"), QStringLiteral("LG_TIPO_CONTRATO"), Sim,
            QStringLiteral("CD_TIPO_CLAUSULA IN (10, 13, 14, 22, 23, 28, 29)"));
}

// Also called from inside adicionaIdentidadeOriginal; the IS NULL tests keep a second run from
// touching rows that are already filled.
void TdmMigracao::copiaIdentidadeOriginal()
{
    // Included establishments without a recorded identity take their present CNPJ and name.
    executa(QStringLiteral(
                "UPDATE TB_ESTAB_SAUDE SET CD_CNPJ_ESTB_SAUD_ORIGINAL = CD_CNPJ_ESTB_SAUD, "
                "RAZAO_SOCIAL_ESTB_SAUD_ORIGINAL = RAZAO_SOCIAL_ESTB_SAUD WHERE LG_HOSPITAL_INCLUIDO = ? "
                "AND CD_CNPJ_ESTB_SAUD_ORIGINAL IS NULL AND RAZAO_SOCIAL_ESTB_SAUD_ORIGINAL IS NULL"),
            {Sim});
}

void TdmMigracao::adicionaIdKdv()
{
    if (!ExisteCampo(QStringLiteral("TB_ESTAB_SAUDE"), QStringLiteral("ID_KDV")))
        CriaCampo(QStringLiteral("TB_ESTAB_SAUDE"), QStringLiteral("ID_KDV"), 0, QStringLiteral("INTEIRO"));
}

// Indexes added in later versions reach files made before them; the others exist already.
void TdmMigracao::criaIndices()
{
    Schema::createIndexes(m_conexao.ADOConnection());
}

void TdmMigracao::ativaSituacao29()
{
    // The count stops both updates once no plan is left to activate, and the first update itself
    // brings that count to zero.
    if (primeiraLinha(
            QStringLiteral("SELECT COUNT(*) FROM TB_PLANOS WHERE TP_SITUACAO IS NULL AND CD_SITUACAO = 29"))
            .value(0)
            .toLongLong() == 0)
        return;
    // Situation 29 counts as active, and its network may be changed.
    executa(
        QStringLiteral("UPDATE TB_PLANOS SET TP_SITUACAO = ? WHERE TP_SITUACAO IS NULL AND CD_SITUACAO = 29"),
        {Nao});
    // Lots match their plan by SEQ_PLANO and NR_REG_PLANO only, and any plan with situation 29
    // qualifies, not just the plans changed by the update above.
    executa(QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_ALT_REDE = ? WHERE LG_ALT_REDE = ? AND EXISTS "
                           "(SELECT 1 FROM TB_PLANOS P WHERE P.SEQ_PLANO = TA_CONTROLE_LOTE.SEQ_PLANO "
                           "AND P.NR_REG_PLANO = TA_CONTROLE_LOTE.NR_REG_PLANO AND P.CD_SITUACAO = 29)"),
            {Sim, Nao});
}
