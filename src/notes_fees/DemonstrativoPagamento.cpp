/*
 * Builds the payment statement. It reads the old fees and five plan lists from the database, each
 * list defined by its columns, a query and that query's parameters. It then counts each plan list
 * on either side of the RDC 6/00 cut-off and sums fee units into the summary cells. The plan lists
 * are kept in the order of DemonstrativoPagamento::Lista, and calcula relies on that order to pick
 * them by index. LadoRdc600 and SomaTrp carry state across one count or one sum. The summary rows
 * are built from the finished cells, and plans-grid values show only when positive.
 */
#include "DemonstrativoPagamento.h"

#include <algorithm>
#include <cmath>

#include <QSqlQuery>
#include <QVariant>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "platform/Money.h"
#include "platform/PtBr.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"

namespace {

using Coluna = ListaDemonstrativo::Coluna;
using Formato = ListaDemonstrativo::Formato;

// Titles and field names of the old-fees tab. Each campo is looked up in the rows read with SELECT
// * from the old-fees table, so a name that no column carries shows as an empty cell.
const QList<Coluna> ColunasTaxas{
    {QStringLiteral("Data pg."), QStringLiteral("DT_PAGAMENTO"), Formato::Data},
    {QStringLiteral("Nº Documento"), QStringLiteral("ID_PAGAMENTO")},
    {QStringLiteral("Valor pago"), QStringLiteral("VL_PAGAMENTO"), Formato::Valor},
    {QStringLiteral("Valor devolvido"), QStringLiteral("VL_DEVOLUCAO"), Formato::Valor},
    {QStringLiteral("Quant.planos"), QStringLiteral("QT_PRODUTOS")},
    {QStringLiteral("Quant.beneficiários"), QStringLiteral("QT_BENEFICIARIOS")},
    {QStringLiteral("Tipo de documento"), QStringLiteral("CD_TIPO_DOC")},
    {QStringLiteral("Cód. Operadora Origem"), QStringLiteral("CD_OPER_ORIGEM")},
    {QStringLiteral("Nome da Operadora Origem"), QStringLiteral("NM_OPER_ORIGEM")}};

// Columns shared by several plan lists, so the same field shows with the same title and format in
// each.
const Coluna Registro{QStringLiteral("Registro"), QStringLiteral("NR_REG_PLANO"), Formato::Registro};
const Coluna Plano{QStringLiteral("Plano"), QStringLiteral("NM_PLANO")};
const Coluna DataRegistro{QStringLiteral("Data Registro"), QStringLiteral("DT_REGISTRO"), Formato::Data};
const Coluna Contratacao{QStringLiteral("Contratação"), QStringLiteral("DE_TIPO_CONTRATO")};
const Coluna Segmentacao{QStringLiteral("Segmentação"), QStringLiteral("DE_SEGMENTACAO")};
const Coluna Abrangencia{QStringLiteral("Abrangência"), QStringLiteral("DE_ABRANGENCIA")};
const Coluna DataSituacao{QStringLiteral("Data Situação"), QStringLiteral("DT_SITUACAO"), Formato::Data};

// The transfer lists differ only in the title of the origin operator's name column. The fields and
// their order match the extra columns the transfer query selects.
QList<Coluna> colunasTransferencia(const QString &tituloNomeOrigem)
{
    return {Registro,
            Plano,
            DataRegistro,
            Contratacao,
            Segmentacao,
            Abrangencia,
            {QStringLiteral("Situação do Plano"), QStringLiteral("DE_SITUACAO")},
            {QStringLiteral("CNPJ Operadora Origem"), QStringLiteral("CD_CNPJ_ORIGEM"), Formato::Cnpj},
            {tituloNomeOrigem, QStringLiteral("NM_OPER_ORIGEM")},
            DataSituacao};
}

// A plan lacking one of the joined codes is left out of every list.
const QString OrigemPlanos =
    QStringLiteral("FROM TB_PLANOS PLN "
                   "JOIN TA_TIPO_ABRANGENCIA TAB ON TAB.CD_ABRANGENCIA = PLN.CD_ABRANGENCIA "
                   "JOIN TA_TIPO_CONTRATO TCN ON TCN.CD_TIPO_CONTRATO = PLN.CD_TIPO_CONTRATO "
                   "JOIN TA_TIPO_SEGMENTACAO TSG ON TSG.CD_SEGMENTACAO = PLN.CD_SEGMENTACAO ");
// Added only where a list shows the situation text. The cancelled list leaves it out, so its plans
// are not dropped for lacking a matching situation code.
const QString JuncaoSituacao =
    QStringLiteral("JOIN TA_SITUACAO_PLANO TSP ON TSP.CD_SITUACAO = PLN.CD_SITUACAO ");
// The select list every plan query starts with. Each query appends its extra columns, starting
// with a comma, before OrigemPlanos.
const QString ColunasPlano = QStringLiteral(
    "SELECT PLN.NR_REG_PLANO, PLN.NM_PLANO, PLN.DT_REGISTRO, TCN.DE_TIPO_CONTRATO, TSG.DE_SEGMENTACAO, "
    "TAB.DE_ABRANGENCIA, PLN.DT_SITUACAO ");
const QString OrdemPlanos = QStringLiteral("ORDER BY PLN.NR_REG_PLANO");

// One plan list before it is read: tab and worksheet names, columns, the query and its positional
// parameters, one per "?" in order.
struct DefinicaoLista {
    QString aba;
    QString planilha;
    QList<Coluna> colunas;
    QString sql;
    QVariantList params;
};

// Defines the five plan lists in the order of DemonstrativoPagamento::Lista. calcula appends them
// in this order and picks them back by those indices, so a new entry or a reordering must follow
// the enum.
QList<DefinicaoLista> definicoesPlanos()
{
    const QString transferencia =
        ColunasPlano + QStringLiteral(", TSP.DE_SITUACAO, PLN.CD_CNPJ_ORIGEM, PLN.NM_OPER_ORIGEM ") +
        OrigemPlanos + JuncaoSituacao + QStringLiteral("WHERE PLN.TP_TRANSFERENCIA = ? ") + OrdemPlanos;
    // The provisional list takes plans with any of three situation codes and no transfer type,
    // left-joining the classification so a plan without one still shows. The cancelled list keeps
    // only plans whose situation date, normalized by date(), is earlier than its second parameter.
    // The three transfer lists run one shared query, bound to "T", "B" or "P".
    return {
        {QStringLiteral("Com registro provisório"),
         QStringLiteral("Planos com registro provisório"),
         {Registro,
          Plano,
          DataRegistro,
          {QStringLiteral("Classificação"), QStringLiteral("DE_CLASSIF_PRODUTO")},
          Contratacao,
          Segmentacao,
          Abrangencia,
          {QStringLiteral("Situação"), QStringLiteral("DE_SITUACAO")}},
         ColunasPlano + QStringLiteral(", TCP.DE_CLASSIF_PRODUTO, TSP.DE_SITUACAO ") + OrigemPlanos +
             JuncaoSituacao +
             QStringLiteral(
                 "LEFT JOIN TA_CLASSIF_PRODUTO TCP ON TCP.CD_CLASSIF_PRODUTO = PLN.CD_CLASSIF_PRODUTO "
                 "WHERE PLN.TP_SITUACAO IN (?, ?, ?) AND PLN.TP_TRANSFERENCIA IS NULL ") +
             OrdemPlanos,
         {QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("C")}},
        {QStringLiteral("Cancelados"),
         QStringLiteral("Planos cancelados"),
         {Registro, Plano, DataRegistro, Contratacao, Segmentacao, Abrangencia, DataSituacao},
         ColunasPlano + OrigemPlanos +
             QStringLiteral("WHERE PLN.TP_SITUACAO = ? AND date(PLN.DT_SITUACAO) < ? ") + OrdemPlanos,
         {QStringLiteral("C"), QStringLiteral("2000-01-01")}},
        {QStringLiteral("Transferência total"),
         QStringLiteral("Planos tranferência total"),
         colunasTransferencia(QStringLiteral("Nome Operadora Origem")),
         transferencia,
         {QStringLiteral("T")}},
        {QStringLiteral("Transferência parcial beneficiários"),
         QStringLiteral("Planos tranf. parcial benef."),
         colunasTransferencia(QStringLiteral("Nome da Operadora Origem")),
         transferencia,
         {QStringLiteral("B")}},
        {QStringLiteral("Transferência parcial carteira"),
         QStringLiteral("Planos tranf. parcial carteira"),
         colunasTransferencia(QStringLiteral("Nome da Operadora Origem")),
         transferencia,
         {QStringLiteral("P")}},
    };
}

// Which side of the cut-off a registration date falls on. The date is read as the database's own
// date function reads it (with or without seconds or fractions, "T" or a blank, a Julian day);
// an empty one counts as before the cut-off, and one that still cannot be read stops the
// statement rather than being counted on a guessed side.
class LadoRdc600 {
public:
    // The statement is prepared once per LadoRdc600 and reused for every unreadable date of every
    // count in calcula.
    explicit LadoRdc600(const QSqlDatabase &db) : m_data(SqlConnection::prepare(db, QStringLiteral("SELECT date(?)")))
    {
    }

    // Returns true for a plan on or before the cut-off (the cut-off day itself counts as before)
    // and false after it. The program's own parser is tried first, and the text goes to the
    // database only when that parser fails.
    bool ate(const QVariant &dtRegistro)
    {
        const QString texto = dtRegistro.toString().trimmed();
        if (texto.isEmpty())
            return true;
        QDate data = PtBr::fromDbText(texto).date();
        if (!data.isValid()) {
            SqlConnection::run(m_data, {texto});
            if (m_data.next())
                data = QDate::fromString(m_data.value(0).toString(), Qt::ISODate);
            // finish releases the result so the same prepared statement can run again for the next
            // date.
            m_data.finish();
        }
        if (!data.isValid())
            throw QelmError(QStringLiteral("A data de registro \"%1\" de um plano não pôde ser lida; o "
                                           "demonstrativo não foi calculado.")
                                .arg(texto));
        return data <= DemonstrativoPagamento::DataRdc600;
    }

private:
    QSqlQuery m_data;
};

struct Contagem {
    qint64 ate = 0;
    qint64 apos = 0;
};

// Counts each row once, on the side its DT_REGISTRO falls. A row without that field reads as empty
// and is counted before the cut-off. An unreadable date throws out of the whole count.
Contagem contaPorRdc600(LadoRdc600 &lado, const QList<QVariantMap> &linhas)
{
    Contagem contagem;
    for (const QVariantMap &linha : linhas)
        ++(lado.ate(linha.value(QStringLiteral("DT_REGISTRO"))) ? contagem.ate : contagem.apos);
    return contagem;
}

// Fee units are added as stored, with the rounding error of each addition carried along
// (Neumaier), and only the total is rounded to 4 decimals before it is truncated: three thirds
// make 1, as 0.7 + 0.2 + 0.1 do, and 0.5 + 0.5 + 0.5 make 1.
class SomaTrp {
public:
    // Neumaier step: the low-order part lost when adding valor to m_soma is recovered from
    // whichever operand is larger in magnitude, and kept in m_erro. A null or non-numeric field
    // adds 0.
    void soma(const QVariant &qtProdutos)
    {
        const double valor = qtProdutos.toDouble();
        const double total = m_soma + valor;
        m_erro += std::abs(m_soma) >= std::abs(valor) ? (m_soma - total) + valor : (valor - total) + m_soma;
        m_soma = total;
    }
    // The compensated total m_soma + m_erro is converted only here, so rounding is never applied
    // row by row. Reading it does not reset the sum, so it can be called any number of times.
    qint64 inteiro() const { return Money::fromDouble(m_soma + m_erro).tenThousandths() / Money::Scale; }

private:
    double m_soma = 0;
    double m_erro = 0;
};

// Builds one summary row as a one-element list, so rows chain with <<. Omitted values stay null,
// so a row with only descricao serves as a section heading and one with an empty descricao as a
// blank separator.
QList<QVariantMap> linhaResumo(const QString &descricao, const QVariant &ate = {}, const QVariant &apos = {},
                               const QVariant &total = {})
{
    return {{{QStringLiteral("descricao"), descricao},
             {QStringLiteral("ateRDC600"), ate},
             {QStringLiteral("aposRDC600"), apos},
             {QStringLiteral("Total"), total}}};
}

// Total adds the shown values, not the raw ones. With ate 3 and apos -2 the row shows 3, empty and
// 3: Exibido turns -2 into null, and toLongLong of null gives 0.
QList<QVariantMap> linhaPlanos(const QString &descricao, qint64 ate, qint64 apos)
{
    const QVariant ateExibido = DemonstrativoPagamento::Exibido(ate);
    const QVariant aposExibido = DemonstrativoPagamento::Exibido(apos);
    return linhaResumo(descricao, ateExibido, aposExibido,
                       ateExibido.toLongLong() + aposExibido.toLongLong());
}

} // namespace

// Each of the 27 cells under its own name. The QMap keeps them sorted by name, so A1 comes first
// and P3 last.
QMap<QString, qint64> CelulasDemonstrativo::Valores() const
{
    return {{QStringLiteral("A1"), A1}, {QStringLiteral("A2"), A2}, {QStringLiteral("B1"), B1},
            {QStringLiteral("B2"), B2}, {QStringLiteral("C1"), C1}, {QStringLiteral("C2"), C2},
            {QStringLiteral("D1"), D1}, {QStringLiteral("D2"), D2}, {QStringLiteral("E1"), E1},
            {QStringLiteral("E2"), E2}, {QStringLiteral("F1"), F1}, {QStringLiteral("F2"), F2},
            {QStringLiteral("G1"), G1}, {QStringLiteral("H1"), H1}, {QStringLiteral("I1"), I1},
            {QStringLiteral("J1"), J1}, {QStringLiteral("L1"), L1}, {QStringLiteral("M1"), M1},
            {QStringLiteral("N1"), N1}, {QStringLiteral("N2"), N2}, {QStringLiteral("N3"), N3},
            {QStringLiteral("O1"), O1}, {QStringLiteral("O2"), O2}, {QStringLiteral("O3"), O3},
            {QStringLiteral("P1"), P1}, {QStringLiteral("P2"), P2}, {QStringLiteral("P3"), P3}};
}

// All reading and calculation happens here. calcula appends to m_planos, so it relies on running
// just this once per object.
DemonstrativoPagamento::DemonstrativoPagamento(TDmConexao &conexao)
{
    calcula(conexao);
}

// For example, 0 and -4 both give null, and 5 gives 5.
QVariant DemonstrativoPagamento::Exibido(qint64 valor)
{
    return valor > 0 ? QVariant(valor) : QVariant();
}

void DemonstrativoPagamento::calcula(TDmConexao &conexao)
{
    const QSqlDatabase db = conexao.ADOConnection();
    // Old fees in payment-date order. Their QT_PRODUTOS values feed G1 and H1 below.
    m_taxas = {QStringLiteral("Taxas"), QStringLiteral("Taxas pagas"), ColunasTaxas,
               SqlRows::read(db, QStringLiteral("SELECT * FROM TB_TAXA_ANTIGA ORDER BY DT_PAGAMENTO"))};
    for (const DefinicaoLista &definicao : definicoesPlanos())
        m_planos.append({definicao.aba, definicao.planilha, definicao.colunas,
                         SqlRows::read(db, definicao.sql, definicao.params)});

    CelulasDemonstrativo &c = m_celulas;
    LadoRdc600 lado(db);
    // Counts run in list order through one LadoRdc600. The first date that cannot be read throws a
    // QelmError, and the constructor throws before any cell is set.
    const Contagem a = contaPorRdc600(lado, m_planos.at(ComRegistroProvisorio).linhas);
    const Contagem b = contaPorRdc600(lado, m_planos.at(Cancelados).linhas);
    const Contagem cc = contaPorRdc600(lado, m_planos.at(TransferenciaTotal).linhas);
    const Contagem d = contaPorRdc600(lado, m_planos.at(TransferenciaBeneficiarios).linhas);
    const Contagem e = contaPorRdc600(lado, m_planos.at(TransferenciaCarteira).linhas);
    c.A1 = a.ate, c.A2 = a.apos;
    // B2 is fixed at 0, and cancelled plans after the cut-off (b.apos) are not used, so F2
    // subtracts nothing.
    c.B1 = b.ate, c.B2 = 0;
    c.C1 = cc.ate, c.C2 = cc.apos;
    c.D1 = d.ate, c.D2 = d.apos;
    c.E1 = e.ate, c.E2 = e.apos;
    // For example, A1 10, B1 2, C1 1 and D1 3 give F1 12. E is counted but does not enter F.
    c.F1 = c.A1 - c.B1 + c.C1 + c.D1;
    c.F2 = c.A2 - c.B2 + c.C2 + c.D2;

    SomaTrp daOperadora;
    SomaTrp daOrigem;
    for (const QVariantMap &taxa : std::as_const(m_taxas.linhas)) {
        // A fee row whose origin code is blank or only whitespace goes to daOperadora; any other
        // goes to daOrigem.
        const bool semOrigem = taxa.value(QStringLiteral("CD_OPER_ORIGEM")).toString().trimmed().isEmpty();
        (semOrigem ? daOperadora : daOrigem).soma(taxa.value(QStringLiteral("QT_PRODUTOS")));
    }
    SomaTrp novas;
    // New fees are those whose payment date, after date(), is strictly later than DataTaxa in ISO
    // text. A fee on that day itself is not counted.
    for (const QVariantMap &taxa :
         SqlRows::read(db, QStringLiteral("SELECT QT_PRODUTOS FROM TB_TAXA WHERE date(DT_PAGAMENTO) > ?"),
                       {DataTaxa.toString(Qt::ISODate)}))
        novas.soma(taxa.value(QStringLiteral("QT_PRODUTOS")));

    const qint64 planosTransferidos = m_planos.at(TransferenciaTotal).linhas.size();
    c.G1 = daOperadora.inteiro();
    // The origin operator's units count at most once per total-transfer plan: 7 units over 5 such
    // plans give H1 5.
    c.H1 = std::min(daOrigem.inteiro(), planosTransferidos);
    c.I1 = novas.inteiro();
    c.J1 = c.G1 + c.H1 + c.I1;
    // L1 counts list rows without splitting them by side, and it subtracts every cancelled row
    // whichever side it falls on. The qint64 cast keeps the arithmetic 64-bit.
    c.L1 = qint64(m_planos.at(ComRegistroProvisorio).linhas.size()) - m_planos.at(Cancelados).linhas.size() +
           planosTransferidos + m_planos.at(TransferenciaBeneficiarios).linhas.size();
    c.M1 = c.J1 - c.L1;

    // Plans with a send status of 1 or more, in situation 'N' and not of transfer type 'P',
    // counted by the same cut-off rule as the lists.
    const Contagem enviados = contaPorRdc600(lado, SqlRows::read(
        db, QStringLiteral(
                "SELECT A.DT_REGISTRO FROM TB_PLANOS A WHERE (A.CD_STATUS_ENVIO >= 1) AND "
                "(A.TP_SITUACAO = 'N') AND ((A.TP_TRANSFERENCIA IS NULL) OR (A.TP_TRANSFERENCIA <> 'P'))")));
    // Only a positive excess of G1 + H1 over F2 is added. With I1 3, G1 10, H1 2 and F2 8, N1 is 3
    // + 4 = 7; with F2 15 it stays 3.
    c.N1 = c.I1 + std::max<qint64>(c.G1 + c.H1 - c.F2, 0);
    c.N2 = c.J1;
    c.N3 = c.J1;
    c.O1 = enviados.ate;
    c.O2 = enviados.apos;
    c.O3 = c.O1 + c.O2;
    c.P1 = c.N1 - c.O1;
    // P2 takes both O2 and O1 from N2, while P1 and P3 each take only their own column.
    c.P2 = c.N2 - c.O2 - c.O1;
    c.P3 = c.N3 - c.O3;
}

// Reads only m_celulas, so every call gives the same rows.
ListaDemonstrativo DemonstrativoPagamento::Resumo() const
{
    const CelulasDemonstrativo &c = m_celulas;
    ListaDemonstrativo resumo{
        QStringLiteral("Resumo"),
        QStringLiteral("Resumo do demonstrativo"),
        {{QStringLiteral(" "), QStringLiteral("descricao")},
         {QStringLiteral("Até RDC 6/00"), QStringLiteral("ateRDC600"), Formato::Numero},
         {QStringLiteral("Após RDC 6/00"), QStringLiteral("aposRDC600"), Formato::Numero},
         {QStringLiteral("Total"), QStringLiteral("Total"), Formato::Numero}},
        {}};
    QList<QVariantMap> &l = resumo.linhas;
    // Rows come in exported order: the plans grid (A) to (F) with both sides and a Total, then the
    // fee figures G1 to M1 in Total only, then the balance grid N to P in all three columns. Only
    // the plans-grid rows go through Exibido, so the balance rows show zeros and negatives as they
    // are.
    l << linhaResumo(QStringLiteral("Planos"))
      << linhaPlanos(QStringLiteral("(A) Planos com registro provisório"), c.A1, c.A2)
      << linhaPlanos(QStringLiteral("(B) Planos cancelados antes de 01/01/2000"), c.B1, c.B2)
      << linhaPlanos(QStringLiteral("(C) Planos de transferência total de carteira"), c.C1, c.C2)
      << linhaPlanos(QStringLiteral("(D) Planos de transferência parcial de beneficiários"), c.D1, c.D2)
      << linhaPlanos(QStringLiteral("(E) Planos de transferência parcial de carteira"), c.E1, c.E2)
      << linhaPlanos(QStringLiteral("TOTAL de Planos a serem pagos (A-B)+C+D"), c.F1, c.F2) << linhaResumo({})
      << linhaResumo(QStringLiteral("Taxas pagas"))
      << linhaResumo(QStringLiteral("TRPs pagas pela operadora até 10/06/2005"), {}, {}, c.G1)
      << linhaResumo(QStringLiteral("TRPs pagas pela operadora origem"), {}, {}, c.H1)
      << linhaResumo(QStringLiteral("TRPs pagas pela operadora após 10/06/2005"), {}, {}, c.I1)
      << linhaResumo(QStringLiteral("TOTAL de taxas pagas (em TRP)"), {}, {}, c.J1)
      << linhaResumo(QStringLiteral("Total de planos a serem pagos"), {}, {}, c.L1)
      << linhaResumo(QStringLiteral("SALDO em TRP (taxas - planos)"), {}, {}, c.M1) << linhaResumo({})
      << linhaResumo(QStringLiteral("Envio de Planos"))
      << linhaResumo(QStringLiteral("(A) Quantidade de TRPs disponíveis conforme o plano"), c.N1, c.N2, c.N3)
      << linhaResumo(QStringLiteral("(B) Planos a serem pagos já enviados para KDV"), c.O1, c.O2, c.O3)
      << linhaResumo(QStringLiteral("SALDO atual em TRP para novo envio (A-B)"), c.P1, c.P2, c.P3);
    return resumo;
}
