/*
 * Describes each record kind of the submission file as a SELECT whose columns match, one to one,
 * the fields of its fixed-width line, and turns a row of that statement into Windows-1252 text.
 * The factories build their Campo lists through coluna, which looks up each column's declared type
 * in Schema. sql() joins the expressions, and parametros() supplies the bind values that the
 * kind's filter needs. MontarLinha reads the current row column by column and passes each value to
 * AcrescentaCampo. That step first converts the value by its declared type (dates, NULLs, blank
 * text) and then pads or cuts it by the field's format.
 */
#include "RegistroEnvio.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include <QDate>
#include <QStringList>

#include "data/Schema.h"
#include "platform/Cp1252.h"
#include "platform/DirectQuery.h"

namespace {

using Campo = RegistroEnvio::Campo;
using Formato = RegistroEnvio::Formato;
using Valor = std::optional<std::string_view>; // NULL is nullopt

// Walks every schema table whose name matches without case and returns the type of the first
// column whose name also matches without case, so "tb_planos.nm_plano" finds the same column as
// "TB_Planos.NM_PLANO".
ColumnType tipoDeclarado(const QString &tabela, const QString &coluna)
{
    for (const TableDef &definicao : Schema::tables()) {
        if (definicao.name.compare(tabela, Qt::CaseInsensitive) != 0)
            continue;
        for (const ColumnDef &declarada : definicao.columns) {
            if (declarada.name.compare(coluna, Qt::CaseInsensitive) == 0)
                return declarada.type;
        }
    }
    // Reached when no table has the column: a wrong name in a factory below throws as soon as that
    // record list is built, before any statement runs.
    throw std::logic_error(QStringLiteral("%1.%2 is not in the schema").arg(tabela, coluna).toStdString());
}

// Qualifies the column with its table, so joined tables such as Operadoras and DadosPessoas do not
// clash, and carries the declared type that later decides how the value is converted.
Campo coluna(const char *tabela, const char *nome, Formato formato, int largura = 0)
{
    const QString nomeTabela = QString::fromLatin1(tabela);
    const QString nomeColuna = QString::fromLatin1(nome);
    return {nomeTabela + QLatin1Char('.') + nomeColuna, tipoDeclarado(nomeTabela, nomeColuna), formato,
            largura};
}

// A constant column of the statement: text, whatever its content.
Campo constante(const QString &valor, const char *nome, Formato formato, int largura = 0)
{
    // The value is written between single quotes straight into the statement and given an alias,
    // so nome() returns the alias; a default ColumnType goes with it instead of a declared type.
    return {QStringLiteral("'%1' AS %2").arg(valor, QLatin1String(nome)), ColumnType{}, formato, largura};
}

Campo tipoRegistro(const char *tipo)
{
    // Every record kind built here opens with this two-character constant, formatted R so it is
    // copied as read; tipo() depends on it being the first field.
    return constante(QString::fromLatin1(tipo), "TIPO_REGISTRO", Formato::R, 2);
}

// Blank as the older program's trimming saw it: nothing but control characters and spaces.
bool emBranco(const QByteArray &linha, qsizetype inicio)
{
    // Looks only at the bytes appended from inicio on. The unsigned cast keeps Windows-1252
    // letters at 0x80 and above counted as content. An empty range counts as blank.
    return std::all_of(linha.cbegin() + inicio, linha.cend(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// Long, Integer and Byte columns get '0' for NULL in acrescentaValor, so an N field of width 10
// holding NULL comes out as ten zeros.
bool inteiro(const ColumnType &tipo)
{
    return tipo.kind == ColumnKind::Long || tipo.kind == ColumnKind::Integer || tipo.kind == ColumnKind::Byte;
}

constexpr QLatin1String Apelido(" AS ");

// The digits of the text, or -1 when it holds anything else.
int numero(std::string_view digitos)
{
    // Parses into an unsigned value: a sign, a space or any trailing character leaves lido short
    // of fim or sets erro, giving -1. "05" gives 5, and an empty view gives -1.
    unsigned valor = 0;
    const char *fim = digitos.data() + digitos.size();
    const auto [lido, erro] = std::from_chars(digitos.data(), fim, valor);
    return erro == std::errc() && lido == fim ? int(valor) : -1;
}

// Dates are stored as "yyyy-MM-dd HH:mm:ss"; read from the bytes, as a large file holds a million.
void acrescentaData(QByteArray &linha, Valor valor)
{
    // Needs at least "yyyy-MM-dd" with dashes at offsets 4 and 7. A month or day that is not
    // digits becomes -1, which QDate::isValid refuses, just as it refuses day 31 of a 30-day
    // month.
    if (valor && valor->size() >= 10 && (*valor)[4] == '-' && (*valor)[7] == '-' &&
        QDate::isValid(numero(valor->substr(0, 4)), numero(valor->substr(5, 2)),
                       numero(valor->substr(8, 2)))) {
        // Reorders the bytes to ddMMyyyy without parsing anything more: the day bytes 8-9, then
        // the month bytes 5-6, then the year bytes 0-3, eight bytes in all, with the time part
        // ignored.
        linha.append(valor->data() + 8, 2).append(valor->data() + 5, 2).append(valor->data(), 4);
        return;
    }
    // NULL, short or invalid dates take eight blanks, the same width as a valid date, so a D field
    // always occupies eight characters.
    linha.append(8, ' ');
}

// Converts one raw value by its declared type before it is formatted. DateTime is tested before
// NULL because a NULL date needs eight blanks rather than one character.
void acrescentaValor(QByteArray &linha, Valor valor, const ColumnType &tipo)
{
    if (tipo.kind == ColumnKind::DateTime) {
        acrescentaData(linha, valor);
        return;
    }
    // A NULL leaves one character for the format step to work on: '0' is zero-padded to the width
    // for N, and ' ' is seen as blank and widened.
    if (!valor) {
        linha.append(inteiro(tipo) ? '0' : ' ');
        return;
    }
    // inicio marks where this value starts, so the blank test and the truncation touch only this
    // field and not the earlier fields already in linha.
    const qsizetype inicio = linha.size();
    Cp1252::appendUtf8(linha, *valor);
    // A text value made only of spaces and control characters, such as a tab, collapses to one
    // blank. A and P fields then pad it with spaces, and N or C fields turn it into width blanks
    // instead of zero-padding it.
    if (tipo.isText() && emBranco(linha, inicio)) {
        linha.truncate(inicio);
        linha.append(' ');
    }
}

} // namespace

// Returns the text after the last " AS ": "'01' AS TIPO_REGISTRO" gives "TIPO_REGISTRO", and
// CRITICAPLANO's CASE expression resolves through its final alias. Otherwise it returns the text
// after the first dot: "TB_Planos.NM_PLANO" gives "NM_PLANO".
QString RegistroEnvio::Campo::nome() const
{
    const qsizetype apelido = expressao.lastIndexOf(Apelido);
    if (apelido >= 0)
        return expressao.mid(apelido + Apelido.size());
    return expressao.mid(expressao.indexOf(QLatin1Char('.')) + 1);
}

// Delegates to the file-level helper, so the NULL rule in acrescentaValor and the callers of this
// method agree on which kinds count as integers.
bool RegistroEnvio::Campo::inteiro() const
{
    return ::inteiro(tipo);
}

RegistroEnvio::RegistroEnvio(int posicao, QList<Campo> campos, QString origem, Filtro filtro)
    : m_posicao(posicao), m_campos(std::move(campos)), m_origem(std::move(origem)), m_filtro(filtro)
{
}

// The header line comes from joining Operadoras with DadosPessoas on CD_OPER, with no bound
// values; the version and the request type are fixed texts in the SELECT list.
RegistroEnvio RegistroEnvio::Cabecalho(const QString &versaoAplicativo)
{
    return {0,
            {tipoRegistro("00"), coluna("Operadoras", "CD_OPER", Formato::N, 6),
             coluna("DadosPessoas", "CD_CPF_CNPJ", Formato::C, 14),
             coluna("Operadoras", "DS_CLASSIFICACAO", Formato::A, 50),
             coluna("Operadoras", "CD_REGIAO_ATUACAO", Formato::A, 1),
             constante(versaoAplicativo, "VERSAO_APLICATIVO", Formato::A, 3),
             constante(QStringLiteral("2"), "TIPO_SOLICITACAO", Formato::A, 1)},
            QStringLiteral("FROM Operadoras, DadosPessoas WHERE Operadoras.CD_OPER = DadosPessoas.CD_OPER"),
            Filtro::Nenhum};
}

// Reads the whole establishment table with no filter and no bound values; each row becomes one
// "21" line.
RegistroEnvio RegistroEnvio::Estabelecimentos()
{
    const char *tabela = "TB_Estab_Saude";
    return {1,
            {tipoRegistro("21"), coluna(tabela, "ID_ESTB_SAUD", Formato::N, 10),
             coluna(tabela, "CD_CNES", Formato::N, 7), coluna(tabela, "CD_CNPJ_ESTB_SAUD", Formato::C, 14),
             coluna(tabela, "RAZAO_SOCIAL_ESTB_SAUD", Formato::P, 60),
             coluna(tabela, "CD_TIPO_ESTB_SAUD", Formato::N, 10), coluna(tabela, "ID_MUNC", Formato::N, 10),
             coluna(tabela, "CD_TIPO_CONTRATO_ESTB_SAUDE", Formato::A, 1),
             coluna(tabela, "LG_HOSPITAL_INCLUIDO", Formato::A, 1),
             coluna(tabela, "DT_VINCULO_OPER", Formato::D), coluna(tabela, "DT_CONTRATO_OPER", Formato::D),
             coluna(tabela, "LG_CLASSIFICADO_KDV", Formato::A, 1),
             coluna(tabela, "CD_OPER_INTERMEDIADORA", Formato::N, 6),
             coluna(tabela, "CD_DISP_SERVICO", Formato::A, 1),
             coluna(tabela, "CD_CLASSIF_ESTAB_SAUDE", Formato::N, 10),
             coluna(tabela, "LG_URGENCIA_EMERGENCIA", Formato::A, 1),
             // C never cuts, so a 14-character original document goes out whole.
             coluna(tabela, "CD_CNPJ_ESTB_SAUD_ORIGINAL", Formato::C, 10)},
            QStringLiteral("FROM TB_Estab_Saude"),
            Filtro::Nenhum};
}

// Builds the record kinds of one plan. Every statement is bound from parametros, and every kind
// except the plan record reads its rows by SEQ_PLANO alone.
QList<RegistroEnvio> RegistroEnvio::DoPlano()
{
    const char *planos = "TB_Planos";
    // The plan's own record has two placeholders. The NR_REG_PLANO inside CRITICAPLANO's subquery
    // comes first in the statement text, before the SEQ_PLANO of the WHERE, which is why
    // PlanoERegistro binds the registration first.
    const RegistroEnvio plano{
        5,
        {tipoRegistro("01"),
         coluna(planos, "SEQ_PLANO", Formato::N, 10),
         coluna(planos, "NR_REG_PLANO", Formato::A, 9),
         coluna(planos, "SQ_DESDOBRAMENTO", Formato::N, 10),
         coluna(planos, "NM_PLANO", Formato::P, 60),
         coluna(planos, "CD_ABRANGENCIA", Formato::N, 10),
         coluna(planos, "CD_SEGMENTACAO", Formato::N, 10),
         coluna(planos, "CD_TIPO_CONTRATO", Formato::N, 10),
         coluna(planos, "CD_TIPO_FINANC", Formato::N, 10),
         coluna(planos, "CD_PADRAO_ACOMODACAO", Formato::A, 1),
         coluna(planos, "CD_OPCAO_POS_ESTABELECIDO", Formato::A, 1),
         coluna(planos, "CD_PARTC_FINANC_PJ", Formato::A, 1),
         coluna(planos, "LG_FM_COPARTICIPACAO", Formato::A, 1),
         coluna(planos, "LG_FM_FRANQUIA", Formato::A, 1),
         coluna(planos, "NR_PROTOCOLO_REGISTRO", Formato::P, 30),
         coluna(planos, "LG_VB_VINCULO_ATIVO", Formato::A, 1),
         coluna(planos, "LG_VB_VINCULO_INATIVO", Formato::A, 1),
         coluna(planos, "LG_VB_SEM_VINCULO", Formato::A, 1),
         // One character: the first digit of the code.
         coluna(planos, "CD_REGIAO_COBERTURA", Formato::A, 1),
         coluna(planos, "LG_CONF_SEGM", Formato::A, 1),
         coluna(planos, "LG_CANCELADO", Formato::A, 1),
         coluna(planos, "CD_SITUACAO", Formato::N, 10),
         coluna(planos, "DT_SITUACAO", Formato::D),
         coluna(planos, "DT_REGISTRO", Formato::D),
         coluna(planos, "DT_TRANSFERENCIA", Formato::D),
         coluna(planos, "TP_TRANSFERENCIA", Formato::A, 1),
         coluna(planos, "TP_SITUACAO", Formato::A, 1),
         coluna(planos, "CD_CNPJ_DESTINO", Formato::C, 14),
         coluna(planos, "NM_OPER_DESTINO", Formato::A, 60),
         coluna(planos, "CD_CNPJ_ORIGEM", Formato::C, 14),
         coluna(planos, "NM_OPER_ORIGEM", Formato::A, 60),
         coluna(planos, "DT_INI_COMERC", Formato::D),
         coluna(planos, "CD_CLASSIF_PRODUTO", Formato::N, 10),
         coluna(planos, "LG_COMERCIALIZADO", Formato::A, 1),
         coluna(planos, "DT_ULTIMA_COMERCIALIZACAO", Formato::D),
         coluna(planos, "DT_ULT_PROTOCOLO_NTA", Formato::D),
         coluna(planos, "NR_ULT_PROTOCOLO_NTA", Formato::A, 30),
         coluna(planos, "LG_TOTAL_LIVRE_ESCOLHA", Formato::A, 1),
         coluna(planos, "QT_BENEFICIARIO_INFORMADO_OPER", Formato::N, 10),
         // "N" once the plan's adaptation has been processed.
         {QStringLiteral(
              "CASE WHEN EXISTS (SELECT 1 FROM TA_CONTROLE_LOTE L WHERE L.CD_OPER = TB_Planos.CD_OPER "
              "AND L.SEQ_PLANO = TB_Planos.SEQ_PLANO AND L.NR_REG_PLANO = ? AND L.LG_REG_PROC = 'S') "
              "THEN 'N' ELSE 'S' END AS CRITICAPLANO"),
          ColumnType{}, Formato::R, 1}},
        QStringLiteral("FROM TB_Planos WHERE TB_Planos.SEQ_PLANO = ?"),
        Filtro::PlanoERegistro};

    // Technical notes join the link table with TB_NOTA_TECNICA on operator and note code, so a
    // link that has no matching note produces no line.
    const char *notasDoPlano = "RL_PLANOS_NOTA_TECNICA";
    const RegistroEnvio notas{6,
                              {tipoRegistro("04"), coluna(notasDoPlano, "CD_NOTA", Formato::N, 10),
                               coluna(notasDoPlano, "NR_REG_PLANO", Formato::A, 9),
                               coluna(notasDoPlano, "SEQ_PLANO", Formato::N, 10),
                               coluna(notasDoPlano, "LG_ALTERA", Formato::A, 1),
                               coluna("TB_NOTA_TECNICA", "NM_ARQV", Formato::A, 150),
                               coluna("TB_NOTA_TECNICA", "NR_PROTOCOLO", Formato::A, 30),
                               coluna("TB_NOTA_TECNICA", "DT_PROTOCOLO", Formato::D)},
                              QStringLiteral("FROM RL_PLANOS_NOTA_TECNICA, TB_NOTA_TECNICA "
                                             "WHERE RL_PLANOS_NOTA_TECNICA.CD_OPER = TB_NOTA_TECNICA.CD_OPER "
                                             "AND RL_PLANOS_NOTA_TECNICA.CD_NOTA = TB_NOTA_TECNICA.CD_NOTA "
                                             "AND RL_PLANOS_NOTA_TECNICA.SEQ_PLANO = ?"),
                              Filtro::Plano};

    // One "05" line for each establishment of the network linked to the plan, filtered on
    // SEQ_PLANO.
    const char *redeDoPlano = "RL_Planos_Estab_Saude";
    const RegistroEnvio rede{
        7,
        {tipoRegistro("05"), coluna(redeDoPlano, "ID_ESTB_SAUD", Formato::N, 10),
         coluna(redeDoPlano, "SEQ_PLANO", Formato::N, 10), coluna(redeDoPlano, "NR_REG_PLANO", Formato::A, 9),
         coluna(redeDoPlano, "LG_NOVO", Formato::A, 1), coluna(redeDoPlano, "DT_VINCULO", Formato::D)},
        QStringLiteral("FROM RL_Planos_Estab_Saude WHERE RL_Planos_Estab_Saude.SEQ_PLANO = ?"),
        Filtro::Plano};

    // "07" and "08" share their layout: plan, code, description.
    const auto codigoDescricao = [](int posicao, const char *tipo, const char *tabela, const char *codigo,
                                    const char *descricao) {
        return RegistroEnvio{posicao,
                             {tipoRegistro(tipo), coluna(tabela, "SEQ_PLANO", Formato::N, 10),
                              coluna(tabela, "NR_REG_PLANO", Formato::A, 9),
                              coluna(tabela, codigo, Formato::N, 10),
                              coluna(tabela, descricao, Formato::P, 110)},
                             QStringLiteral("FROM %1 WHERE %1.SEQ_PLANO = ?").arg(QLatin1String(tabela)),
                             Filtro::Plano};
    };

    const char *municipios = "RL_Planos_Municipio";
    const char *ufs = "RL_Planos_UF";
    // Returned in file order. "09" and "10" are spelled out, because their third field is a
    // municipality id or a state code formatted R rather than a code and description.
    return {
        plano,
        notas,
        rede,
        codigoDescricao(9, "07", "RL_Planos_Serv_Opc", "CD_SERV_OPCIONAL", "DE_SERV_OPCIONAL"),
        codigoDescricao(10, "08", "RL_Planos_Tipo_Cobertura", "CD_TIPO_COBERTURA", "DE_TIPO_COBERTURA"),
        {11,
         {tipoRegistro("09"), coluna(municipios, "SEQ_PLANO", Formato::N, 10),
          coluna(municipios, "NR_REG_PLANO", Formato::A, 9), coluna(municipios, "ID_MUNC", Formato::N, 10)},
         QStringLiteral("FROM RL_Planos_Municipio WHERE RL_Planos_Municipio.SEQ_PLANO = ?"),
         Filtro::Plano},
        {12,
         {tipoRegistro("10"), coluna(ufs, "SEQ_PLANO", Formato::N, 10),
          coluna(ufs, "NR_REG_PLANO", Formato::A, 9), coluna(ufs, "CD_UF", Formato::R, 2)},
         QStringLiteral("FROM RL_Planos_UF WHERE RL_Planos_UF.SEQ_PLANO = ?"),
         Filtro::Plano}};
}

QList<RegistroEnvio> RegistroEnvio::DoArquivo(const QString &versaoAplicativo)
{
    // Concatenates the header, the establishments and then the per-plan kinds, so the list's order
    // is the order of the file.
    return QList<RegistroEnvio>{Cabecalho(versaoAplicativo), Estabelecimentos()} + DoPlano();
}

// Assumes the first field is the tipoRegistro constant, as it is in every kind built here; mid(1,
// 2) skips the opening quote, so "'05' AS TIPO_REGISTRO" gives "05".
QByteArray RegistroEnvio::tipo() const
{
    // The constant "'00' AS TIPO_REGISTRO" that opens every statement.
    return m_campos.first().expressao.mid(1, 2).toLatin1();
}

// Lists the expressions in m_campos order, which is the order MontarLinha relies on when it reads
// column i into field i, and appends the FROM and WHERE text after one space.
QString RegistroEnvio::sql() const
{
    QStringList itens;
    for (const Campo &campo : m_campos)
        itens << campo.expressao;
    return QStringLiteral("SELECT ") + itens.join(QStringLiteral(", ")) + QLatin1Char(' ') + m_origem;
}

// Gives the positional values for the placeholders: none for the header and the establishments,
// the plan number for kinds filtered on SEQ_PLANO, and the registration followed by the plan
// number for the plan record.
QVariantList RegistroEnvio::parametros(int seqPlano, const QString &nrRegPlano) const
{
    switch (m_filtro) {
    case Filtro::Nenhum:
        return {};
    case Filtro::Plano:
        return {seqPlano};
    case Filtro::PlanoERegistro:
        return {nrRegPlano, seqPlano};
    }
    // Reached only by a Filtro value outside the three cases, and then no values are bound.
    return {};
}

// Reads column i of the current row as raw text, with nullopt for NULL, and appends the formatted
// field; fields follow one another with no separator.
void RegistroEnvio::MontarLinha(const DirectQuery &query, QByteArray &linha) const
{
    for (int i = 0; i < m_campos.size(); ++i)
        AcrescentaCampo(linha, query.text(i), m_campos.at(i));
}

void RegistroEnvio::AcrescentaCampo(QByteArray &linha, std::optional<std::string_view> valor,
                                    const Campo &campo)
{
    // inicio is where this field begins, so tamanho and every padding step below act on this field
    // only.
    const qsizetype inicio = linha.size();
    acrescentaValor(linha, valor, campo.tipo);
    const qsizetype tamanho = linha.size() - inicio;
    switch (campo.formato) {
    // A blank value becomes largura blanks. A shorter one gets zeros inserted in front of it, so
    // "123" at width 6 becomes "000123". A longer one is kept whole, so "1234567" at width 6 makes
    // the line one character longer.
    case Formato::N:
    case Formato::C:
        if (emBranco(linha, inicio)) {
            linha.truncate(inicio);
            linha.append(campo.largura, ' ');
        } else if (tamanho < campo.largura) {
            linha.insert(inicio, campo.largura - tamanho, '0');
        }
        break;
    // Pads or cuts to exactly largura: "12" at width 1 keeps "1", and "ab" at width 3 becomes "ab
    // ".
    case Formato::A:
        linha.resize(inicio + campo.largura, ' ');
        break;
    // Pads a shorter value with blanks on the right, so a five-character name at width 60 gains 55
    // blanks; a longer value is left whole.
    case Formato::P:
        if (tamanho < campo.largura)
            linha.append(campo.largura - tamanho, ' ');
        break;
    // D is already eight characters long from acrescentaData, and R is kept as converted, so
    // largura plays no part here.
    case Formato::D:
    case Formato::R:
        break;
    }
}
