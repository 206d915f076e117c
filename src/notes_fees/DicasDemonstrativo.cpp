/*
 * Maps each summary cell name to its hint text. The fixed hints are written out, and the four
 * plans-grid letters whose three cells read alike (A, C, D, E) are generated by dicasDeSubAba into
 * the same table. DicaDemonstrativo builds the table once and looks cells up in it.
 */
#include "DicasDemonstrativo.h"

#include <QHash>

namespace {

// The plans-grid rows that count a plan sub-tab read alike, with their letter and sub-tab.
void dicasDeSubAba(QHash<QString, QString> &dicas, QChar letra, const QString &subAba)
{
    // The source clause shared by a letter's first two hints, naming its sub-tab in quotes; for C
    // it names "Transferência total".
    const QString origem = QStringLiteral(", \rda aba \"Planos\", sub-aba \"%1\".").arg(subAba);
    dicas.insert(letra + QStringLiteral("1"),
                 letra + QStringLiteral("1\r=> Quantidade total de planos registrados até a RDC 6/00") +
                     origem);
    dicas.insert(letra + QStringLiteral("2"),
                 letra + QStringLiteral("2\r=> Quantidade total de planos registrados após a RDC 6/00") +
                     origem);
    // The third cell describes the row total. For letter D, the text gives it as the sum of (D1 +
    // D2).
    dicas.insert(letra + QStringLiteral("3"),
                 letra + QStringLiteral("3\r=> Resultado da soma de registros de (") + letra +
                     QStringLiteral("1 + ") + letra + QStringLiteral("2)."));
}

QHash<QString, QString> todasAsDicas()
{
    // B and F are written out because their hints break the generated pattern: B2 is always empty,
    // B3 repeats B1, and F1 and F2 are formulas. The G to M hints use "\r\n" where the others use
    // "\r".
    QHash<QString, QString> dicas{
        {QStringLiteral("B1"),
         QStringLiteral("B1\r=> Quantidade total de planos registrados até a RDC 6/00, \rda aba "
                        "\"Planos\", sub-aba \"Cancelados\".")},
        {QStringLiteral("B2"), QStringLiteral("B2\r=> Não se aplica, é sempre vazio.")},
        {QStringLiteral("B3"), QStringLiteral("B3\r=> O mesmo valor de B1.")},
        {QStringLiteral("F1"), QStringLiteral("F1\r=> Resultado de (A1 - B1)+C1+D1.")},
        {QStringLiteral("F2"), QStringLiteral("F2\r=> Resultado de (A2 - B2)+C2+D2.")},
        {QStringLiteral("F3"), QStringLiteral("F3\r=> Resultado da soma de registros de (F1 + F2).")},
        {QStringLiteral("N1"),
         QStringLiteral("N1\r=> Mesmo valor da célula \"I1\". Se o resultado de ((G1+H1) - F2) > "
                        "0, \resse resultado deve ser somado ao valor da célula N1.")},
        {QStringLiteral("N2"), QStringLiteral("N2\r=> Mesmo valor da célula \"J1\".")},
        {QStringLiteral("N3"), QStringLiteral("N3\r=> Mesmo valor da célula \"J1\".")},
        {QStringLiteral("O1"),
         QStringLiteral("O1\r=> Quantidade total de planos registrados até a RDC 6/00 enviados para a KDV.")},
        {QStringLiteral("O2"),
         QStringLiteral(
             "O2\r=> Quantidade total de planos registrados após a RDC 6/00 enviados para a KDV.")},
        {QStringLiteral("O3"), QStringLiteral("O3\r=> Resultado de (O1+O2).")},
        {QStringLiteral("P1"), QStringLiteral("P1\r=> Resultado de (N1 - O1).")},
        {QStringLiteral("P2"), QStringLiteral("P2\r=> Resultado de (N2 - O2) - O1.")},
        {QStringLiteral("P3"), QStringLiteral("P3\r=> Resultado de (N3 - O3).")},
        {QStringLiteral("G1"),
         QStringLiteral(
             "G1\r\n=> A quantidade de TRPs pagas pela operadora até a data de geração da base de dados do "
             "Qelm. \r\nÉ a soma dos valores da coluna \"Quant.planos\", na aba \"Taxas\", somente dos "
             "registros que tem \r\na coluna \"Cód. Operadora Origem\" vazia.")},
        {QStringLiteral("H1"),
         QStringLiteral(
             "H1\r\n=> A quantidade de TRPs pagas pela operadora origem, é a soma dos valores da coluna "
             "\r\n\"Quant.planos\", na aba \"Taxas\", somente dos registros que tem a coluna \"Cód. "
             "Operadora Origem\"\r\n preenchida.")},
        {QStringLiteral("I1"),
         QStringLiteral(
             "I1\r\n=> A quantidade de \"TRPs pagas pela operadora após a data de geração da base de dados "
             "do \r\nQelm. É a soma de todas as novas taxas pagas e cadastradas pela operadora no Qelm.")},
        {QStringLiteral("J1"), QStringLiteral("J1\r\n=> Resultado de (G1+H1+I1)")},
        {QStringLiteral("L1"), QStringLiteral("L1\r\n=> Mesmo valor da célula \"F3\".")},
        {QStringLiteral("M1"), QStringLiteral("M1\r\n=> Resultado de (J1 - L1).")},
    };
    // Generated after the fixed hints. QHash::insert replaces an existing key, so these would win
    // for any cell also written above.
    dicasDeSubAba(dicas, u'A', QStringLiteral("Com registro provisório"));
    dicasDeSubAba(dicas, u'C', QStringLiteral("Transferência total"));
    dicasDeSubAba(dicas, u'D', QStringLiteral("Transferência parcial beneficiários"));
    dicasDeSubAba(dicas, u'E', QStringLiteral("Transferência parcial carteira"));
    return dicas;
}

} // namespace

QString DicaDemonstrativo(const QString &celula)
{
    // Built on the first call only. A function-local static is initialized once, even when several
    // threads make the first call at the same time.
    static const QHash<QString, QString> dicas = todasAsDicas();
    // A cell without a hint, such as "K1", gets an empty string.
    return dicas.value(celula);
}
