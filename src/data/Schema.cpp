/*
 * Describes every table and index of a data file in code and turns them into SQLite statements.
 * tables and indexes build their lists once and keep them; createTableSql writes one CREATE TABLE
 * with quoted names and an optional composite primary key; createEmptyFile creates a new file and
 * runs all table creation, then index creation, inside one transaction. Index creation skips any
 * column its table lacks, so it can also run on files whose tables differ from these definitions.
 */
#include "Schema.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

#include "platform/QelmError.h"
#include "platform/SqlConnection.h"

namespace {

// Each helper pairs a column name with a kind; only text carries a width, and the others pass 0.
ColumnDef text(const char *name, int width) { return {QString::fromLatin1(name), {ColumnKind::Text, width}}; }
ColumnDef memo(const char *name) { return {QString::fromLatin1(name), {ColumnKind::Memo, 0}}; }
ColumnDef longInt(const char *name) { return {QString::fromLatin1(name), {ColumnKind::Long, 0}}; }
ColumnDef dbl(const char *name) { return {QString::fromLatin1(name), {ColumnKind::Double, 0}}; }
ColumnDef currency(const char *name) { return {QString::fromLatin1(name), {ColumnKind::Currency, 0}}; }
ColumnDef dateTime(const char *name) { return {QString::fromLatin1(name), {ColumnKind::DateTime, 0}}; }
ColumnDef flag(const char *name) { return text(name, 1); }

// The columns every plan link row starts with.
QList<ColumnDef> planLink(QList<ColumnDef> more)
{
    // These three columns come first in every link table, ahead of the ones passed in, e.g.
    // RL_PLANOS_UF gets CD_OPER, SEQ_PLANO, NR_REG_PLANO, CD_UF.
    QList<ColumnDef> columns{text("CD_OPER", 6), longInt("SEQ_PLANO"), text("NR_REG_PLANO", 9)};
    columns += more;
    return columns;
}

// A code table: integer code, text description.
TableDef codeTable(const char *name, const char *code, const char *description, int width)
{
    // The code column alone is the primary key; the description width is the caller's, e.g. 60 for
    // most, 80 for TA_SITUACAO_PLANO and 20 for TB_REGIAO_BRASIL.
    return {QString::fromLatin1(name), {longInt(code), text(description, width)}, {QString::fromLatin1(code)}};
}

QList<TableDef> buildTables()
{
    // Each entry is a name, its columns in order, then its primary-key columns; an empty key list
    // gives a table with no PRIMARY KEY clause. SQLite matches table names without regard to case,
    // so TB_Planos here is the TB_PLANOS that queries name.
    return {
        {"OPERADORAS",
         {text("CD_OPER", 6), text("ds_classificacao", 50), longInt("ID_GERACAO_ARQUIVO"),
          longInt("QTD_BENEFICIARIOS"), longInt("CD_REGIAO_ATUACAO"), dateTime("DT_GERACAO")},
         {"CD_OPER"}},
        {"DadosPessoas",
         {text("CD_OPER", 6), longInt("ID_PSOA"), text("TP_PSOA", 1), text("CD_CPF_CNPJ", 14), text("NM_PSOA", 60),
          text("NM_FANT", 60), text("DE_ENDR", 80), text("NM_BAIR", 20), text("CD_CEP", 8), longInt("ID_MUNC"),
          text("DE_MAIL", 100), dateTime("DT_INIC_VIGN"), flag("LG_INAT"), flag("LG_ALTR_TRAM")},
         {}},
        {"Pessoas",
         {text("CD_OPER", 6), longInt("ID_PSOA"), text("TP_PSOA", 1), text("CD_CPF_CNPJ", 14), text("NM_PSOA", 60),
          flag("LG_ALTR_TRAM"), flag("LG_ESTRANGEIRO")},
         {}},
        {"TP_Pessoa", {text("TP_PSOA", 1), text("DE_PSOA", 20)}, {"TP_PSOA"}},
        {"TB_Planos",
         {longInt("SEQ_PLANO"), text("CD_OPER", 6), text("NR_REG_PLANO", 9), longInt("SQ_DESDOBRAMENTO"),
          text("NM_PLANO", 60), longInt("CD_SEGMENTACAO"), longInt("CD_TIPO_CONTRATO"), longInt("CD_ABRANGENCIA"),
          longInt("CD_TIPO_FINANC"), longInt("CD_CLASSIF_PRODUTO"), longInt("CD_REGIAO_COBERTURA"),
          longInt("CD_SITUACAO"), dateTime("DT_SITUACAO"), text("TP_SITUACAO", 1), text("TP_TRANSFERENCIA", 1),
          dateTime("DT_TRANSFERENCIA"), text("CD_CNPJ_ORIGEM", 14), text("NM_OPER_ORIGEM", 60),
          text("CD_CNPJ_DESTINO", 14), text("NM_OPER_DESTINO", 60), dateTime("DT_REGISTRO"),
          dateTime("DT_INI_COMERC"), flag("LG_CANCELADO"), flag("LG_CONF_SEGM"), flag("LG_CONSISTENTE"),
          text("CD_PADRAO_ACOMODACAO", 1), text("CD_PARTC_FINANC_PJ", 1), text("CD_OPCAO_POS_ESTABELECIDO", 1),
          flag("LG_FM_COPARTICIPACAO"), flag("LG_FM_FRANQUIA"), flag("LG_VB_VINCULO_ATIVO"),
          flag("LG_VB_VINCULO_INATIVO"), flag("LG_VB_SEM_VINCULO"), flag("LG_TOTAL_LIVRE_ESCOLHA"),
          longInt("QT_BENEFICIARIO_INFORMADO_OPER"), longInt("CD_STATUS_ENVIO"), text("NR_PROTOCOLO_REGISTRO", 30),
          dateTime("DT_PROTOCOLO_REGISTRO"), text("NM_ARQ_RETORNO", 100), text("NM_ARQ_ENVIO", 100), flag("LG_COMERCIALIZADO"),
          dateTime("DT_ULTIMA_COMERCIALIZACAO"), text("NR_ULT_PROTOCOLO_NTA", 30), dateTime("DT_ULT_PROTOCOLO_NTA"),
          flag("LG_ALTERA_DADOS")},
         {"SEQ_PLANO"}},
        {"TA_CONTROLE_LOTE",
         {text("CD_OPER", 6), longInt("SEQ_PLANO"), text("NR_REG_PLANO", 9), longInt("CD_LOTE"), text("DE_LOTE", 100),
          flag("LG_ALT_SEGM"), flag("LG_ALT_CONT"), flag("LG_ALT_ABRA"), flag("LG_ALT_REFE"), flag("LG_ALT_REDE"),
          flag("LG_SEM_ALT"), flag("LG_REG_PROC"), flag("LG_COMERC_PROD"), flag("LG_ENVIOU_REDE")},
         {"CD_OPER", "SEQ_PLANO", "NR_REG_PLANO"}},
        {"TB_PLANOS_PROTOCOLOS", planLink({text("NR_PROTOCOLO_REENVIO", 30), dateTime("DT_PROTOCOLO_REENVIO")}), {}},
        {"RL_PLANOS_UF", planLink({text("CD_UF", 2)}), {}},
        {"RL_PLANOS_MUNICIPIO", planLink({longInt("ID_MUNC")}), {}},
        {"RL_PLANOS_SERV_OPC", planLink({longInt("CD_SERV_OPCIONAL"), text("DE_SERV_OPCIONAL", 110)}), {}},
        {"RL_PLANOS_TIPO_COBERTURA", planLink({longInt("CD_TIPO_COBERTURA"), text("DE_TIPO_COBERTURA", 110)}), {}},
        {"RL_PLANOS_ESTAB_SAUDE", planLink({longInt("ID_ESTB_SAUD"), dateTime("DT_VINCULO"), flag("LG_NOVO")}), {}},
        {"RL_PLANO_CLAUSULA", planLink({longInt("CD_CLAUSULA_OPERADORA")}), {}},
        {"RL_PLANOS_NOTA_TECNICA", planLink({longInt("CD_NOTA"), flag("LG_ALTERA")}), {}},
        {"RL_PLANOS_TAXA", planLink({longInt("SEQ_TAXA"), currency("VL_PROPORCAO_UTILIZADA"), flag("LG_ALTERA")}), {}},
        {"TB_Estab_Saude",
         {longInt("ID_ESTB_SAUD"), text("CD_OPER", 6), text("CD_CNPJ_ESTB_SAUD", 14),
          text("RAZAO_SOCIAL_ESTB_SAUD", 60), longInt("CD_TIPO_ESTB_SAUD"), text("CD_TIPO_CONTRATO_ESTB_SAUDE", 1),
          text("CD_OPER_INTERMEDIADORA", 6), longInt("ID_MUNC"), text("CD_CNES", 7), longInt("CD_CLASSIF_ESTAB_SAUDE"),
          dateTime("DT_VINCULO_OPER"), dateTime("DT_CONTRATO_OPER"), text("CD_DISP_SERVICO", 1),
          flag("LG_URGENCIA_EMERGENCIA"), flag("LG_HOSPITAL_INCLUIDO"), flag("LG_CLASSIFICADO_KDV"),
          text("CD_CNPJ_ESTB_SAUD_ORIGINAL", 14), text("RAZAO_SOCIAL_ESTB_SAUD_ORIGINAL", 60), longInt("ID_KDV")},
         {"ID_ESTB_SAUD"}},
        codeTable("TA_Classif_Estab_Saude", "CD_CLASSIF_ESTAB_SAUDE", "DE_CLASSIF_ESTAB_SAUDE", 60),
        {"TA_TIPO_CLAUSULA",
         {longInt("CD_TIPO_CLAUSULA"), text("DE_TIPO_CLAUSULA", 100), memo("TX_TIPO_CLAUSULA"),
          longInt("CD_CLASS_CLAUSULA"), flag("LG_OBRIGATORIO"), flag("LG_CLAUSULAS_MULTIPLAS"), flag("LG_SEGMENTACAO"),
          flag("LG_ABRANGENCIA"), flag("LG_TIPO_CONTRATO"), flag("LG_TIPO_FINANC"), flag("LG_PADRAO_ACOMODACAO"),
          flag("LG_FAIXA_ETARIA"), flag("LG_COBERTURA_ADICIONAL"), flag("LG_FORMA_ACESSO"), flag("LG_FATOR_MODERADOR")},
         {"CD_TIPO_CLAUSULA"}},
        {"TB_CLAUSULA_OPERADORA",
         {longInt("CD_CLAUSULA_OPERADORA"), text("CD_OPER", 6), longInt("CD_TIPO_CLAUSULA"),
          text("CD_IDENTIFICACAO_TEXTO", 20), text("DE_CLAUSULA_OPERADORA", 100), memo("TX_CLAUSULA_OPERADORA"),
          longInt("CD_SEGMENTACAO"), longInt("CD_ABRANGENCIA"), longInt("CD_TIPO_CONTRATO"), longInt("CD_TIPO_FINANC"),
          text("CD_PADRAO_ACOMODACAO", 1), text("CD_FAIXA_ETARIA", 1), text("CD_COBERTURA_ADICIONAL", 1),
          text("CD_FORMA_ACESSO", 1), text("CD_FATOR_MODERADOR", 1), longInt("CD_STATUS_ENVIO"),
          longInt("CD_PUBLICADO")},
         {"CD_CLAUSULA_OPERADORA"}},
        {"TB_NOTA_TECNICA",
         {longInt("CD_NOTA"), text("CD_OPER", 6), text("NR_PROTOCOLO", 30), dateTime("DT_PROTOCOLO"),
          text("NM_ARQV", 150), text("NM_PLANO_NTA", 100), text("NR_REG_PLANO_NTA", 9), text("ID_ABRG", 20),
          longInt("NR_MES_INIC"), longInt("NR_ANO_INIC"), longInt("NR_MES_FIM"), longInt("NR_ANO_FIM"),
          flag("LG_REGISTRO"), flag("LG_NOVO")},
         {"CD_OPER", "CD_NOTA"}},
        {"TB_TAXA",
         {longInt("SEQ_TAXA"), text("CD_OPER", 6), text("ID_PAGAMENTO", 20), dateTime("DT_PAGAMENTO"),
          currency("VL_PAGAMENTO"), dbl("QT_PRODUTOS"), dbl("QT_BENEFICIARIOS"), text("CD_TIPO_DOC", 20),
          dbl("QT_SALDO"), flag("LG_NOVO")},
         {"SEQ_TAXA"}},
        {"TB_TAXA_ANTIGA",
         {longInt("SEQ_TAXA"), text("CD_OPER", 6), text("ID_PAGAMENTO", 20), dateTime("DT_PAGAMENTO"),
          currency("VL_PAGAMENTO"), currency("VL_DEVOLUCAO"), dbl("QT_PRODUTOS"), dbl("QT_BENEFICIARIOS"),
          text("CD_TIPO_DOC", 20), text("CD_OPER_ORIGEM", 6), text("NM_OPER_ORIGEM", 60)},
         {"SEQ_TAXA"}},
        codeTable("TA_Tipo_Segmentacao", "CD_SEGMENTACAO", "DE_SEGMENTACAO", 60),
        codeTable("TA_Tipo_Contrato", "CD_TIPO_CONTRATO", "DE_TIPO_CONTRATO", 60),
        codeTable("TA_Tipo_Abrangencia", "CD_ABRANGENCIA", "DE_ABRANGENCIA", 60),
        codeTable("TA_Tipo_Financiamento", "CD_TIPO_FINANC", "DE_TIPO_FINANC", 60),
        codeTable("TA_Classif_Produto", "CD_CLASSIF_PRODUTO", "DE_CLASSIF_PRODUTO", 60),
        codeTable("TA_SITUACAO_PLANO", "CD_SITUACAO", "DE_SITUACAO", 80),
        {"TA_Servicos_Opcionais",
         {longInt("CD_SERV_OPCIONAL"), text("DE_SERV_OPCIONAL", 110), longInt("NR_ORDEM_EXIBICAO")},
         {"CD_SERV_OPCIONAL"}},
        {"TA_TIPO_COBERTURA",
         {longInt("CD_TIPO_COBERTURA"), text("DE_TIPO_COBERTURA", 100), longInt("NR_ORDEM_EXIBICAO")},
         {"CD_TIPO_COBERTURA"}},
        {"TB_UFS", {text("CD_UF", 2), text("NM_UF", 20), longInt("CD_REGIAO_BRASIL")}, {"CD_UF"}},
        {"TB_Municipios", {longInt("ID_MUNC"), text("CD_UF", 2), text("NM_MUNC", 40)}, {"ID_MUNC"}},
        codeTable("TB_REGIAO_BRASIL", "CD_REGIAO_BRASIL", "DE_REGIAO_BRASIL", 20),
        {Schema::markerTable, {text("DS_VERSAO", 50)}, {}},
    };
}

// Lookups by plan (SEQ_PLANO, NR_REG_PLANO) and the reverse lookups of the link tables.
// CD_OPER is left out: a data file holds one operator, so an index on it selects nothing.
QList<IndexDef> buildIndexes()
{
    // Eleven lookups are listed here, and the loop below adds a SEQ_PLANO index for each of its
    // eight link tables, nineteen in all, each pair distinct so every index name is distinct.
    QList<IndexDef> indexes{{"TB_Planos", "NR_REG_PLANO"},
                            {"TA_CONTROLE_LOTE", "SEQ_PLANO"},
                            {"TA_CONTROLE_LOTE", "NR_REG_PLANO"},
                            {"TB_PLANOS_PROTOCOLOS", "SEQ_PLANO"},
                            {"RL_PLANOS_ESTAB_SAUDE", "NR_REG_PLANO"},
                            {"RL_PLANOS_ESTAB_SAUDE", "ID_ESTB_SAUD"},
                            {"RL_PLANO_CLAUSULA", "CD_CLAUSULA_OPERADORA"},
                            {"RL_PLANOS_NOTA_TECNICA", "CD_NOTA"},
                            {"RL_PLANOS_TAXA", "SEQ_TAXA"},
                            {"TB_Municipios", "CD_UF"},
                            {"TB_Estab_Saude", "CD_CNPJ_ESTB_SAUD"}};
    // These names must match tables built above; otherwise createIndexes finds no columns for them
    // and skips them.
    for (const char *link : {"RL_PLANOS_UF", "RL_PLANOS_MUNICIPIO", "RL_PLANOS_SERV_OPC", "RL_PLANOS_TIPO_COBERTURA",
                             "RL_PLANOS_ESTAB_SAUDE", "RL_PLANO_CLAUSULA", "RL_PLANOS_NOTA_TECNICA", "RL_PLANOS_TAXA"})
        indexes.append({QString::fromLatin1(link), QStringLiteral("SEQ_PLANO")});
    return indexes;
}

QSet<QString> existingColumns(const QSqlDatabase &db, const QString &table)
{
    QSet<QString> names;
    QSqlQuery info = SqlConnection::exec(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (info.next())
        names.insert(info.value(0).toString().toUpper());
    return names;
}

// Double quotes mark an SQL identifier, so mixed-case names and reserved words are taken as names.
QString quoted(const QString &identifier) { return QLatin1Char('"') + identifier + QLatin1Char('"'); }

} // namespace

// The one table with a single text column and no key; its name is shared through markerTable so
// other code can look for it.
const QString Schema::markerTable = QStringLiteral("MSYSACCESSDATA");

const QList<TableDef> &Schema::tables()
{
    // Built on the first call and shared by every later one; C++ initialises a function-local
    // static only once, even across threads.
    static const QList<TableDef> all = buildTables();
    return all;
}

const QList<IndexDef> &Schema::indexes()
{
    static const QList<IndexDef> all = buildIndexes();
    return all;
}

QString Schema::createTableSql(const TableDef &table)
{
    QStringList parts;
    // Columns keep the order they have in the definition.
    for (const auto &column : table.columns)
        parts << quoted(column.name) + QLatin1Char(' ') + column.type.declaration();
    if (!table.primaryKey.isEmpty()) {
        QStringList keys;
        for (const auto &key : table.primaryKey)
            keys << quoted(key);
        // E.g. TA_CONTROLE_LOTE gives PRIMARY KEY ("CD_OPER", "SEQ_PLANO", "NR_REG_PLANO").
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QStringLiteral(", ")));
    }
    // E.g. TP_Pessoa gives CREATE TABLE "TP_Pessoa" ("TP_PSOA" …, "DE_PSOA" …, PRIMARY KEY
    // ("TP_PSOA")), with each type taken from declaration.
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), parts.join(QStringLiteral(", ")));
}

void Schema::createTables(const QSqlDatabase &db)
{
    // The statement has no IF NOT EXISTS, so it fails for any of these tables the file already
    // has.
    for (const auto &table : tables())
        SqlConnection::exec(db, createTableSql(table));
}

void Schema::createIndexes(const QSqlDatabase &db)
{
    for (const auto &index : indexes()) {
        // Checked before each index, so a table lacking the column, or missing altogether, gets no
        // index rather than a failing statement.
        if (!existingColumns(db, index.table).contains(index.column.toUpper()))
            continue;
        // E.g. TB_Municipios and CD_UF give IX_TB_Municipios_CD_UF.
        const QString name = QStringLiteral("IX_%1_%2").arg(index.table, index.column);
        // IF NOT EXISTS lets this run again on a file that already has the index.
        SqlConnection::exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                                    .arg(quoted(name), quoted(index.table), quoted(index.column)));
    }
}

void Schema::createEmptyFile(const QString &path)
{
    // An existing file is refused, so these tables are never created over one.
    if (QFileInfo::exists(path))
        throw QelmError(QStringLiteral("O arquivo %1 já existe.").arg(path));
    // The connection closes when this function returns, after the commit or as an exception
    // leaves.
    SqlConnection connection(path, SqlConnection::Mode::Create);
    const auto db = connection.database();
    // One transaction around every CREATE lets SQLite write the file in one go, and an exception
    // skips the COMMIT so a half-built schema is not committed.
    SqlConnection::exec(db, QStringLiteral("BEGIN"));
    createTables(db);
    // Indexes come after the tables, since each index first looks up its table's columns.
    createIndexes(db);
    SqlConnection::exec(db, QStringLiteral("COMMIT"));
}
