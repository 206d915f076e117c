/*
 * Reads a file of published clauses saved as an XML data packet, offers the rows that are not yet
 * present locally, and writes the chosen ones as new clauses. LeArquivo checks the file and
 * decodes it. Carrega turns the rows into maps of kColunasLista columns, adds each clause type's
 * theme and the attribute descriptions, and sorts them by type. NovaClausula maps one such row
 * onto clause columns, and Importa writes the marked rows in one transaction. CodigoEmUso is
 * checked in both Carrega and Importa, so a code taken between the two calls is still skipped.
 */
#include "DispositivosPublicados.h"

#include <algorithm>

#include <QFile>
#include <QHash>
#include <QStringConverter>
#include <QStringDecoder>

#include "TdmClausula.h"
#include "reports/AtributosClausula.h"
#include "platform/Cp1252.h"
#include "platform/PtBr.h"
#include "platform/QelmError.h"

const QString DispositivosPublicados::nomeArquivo = QStringLiteral("dispositivos_publicados.txt");

namespace {

// Required in every file, and used to recognise clauses that already exist.
const QString kCodigo = QStringLiteral("CD_IDENTIFICACAO_TEXTO");
const QString kTipo = QStringLiteral("CD_TIPO_CLAUSULA");

// The file's columns the list takes, the numbers among them as integers; others are ignored.
const QStringList kColunasNumericas{QStringLiteral("CD_CLAUSULA_OPERADORA"), QStringLiteral("CD_TIPO_CLAUSULA"),
                                    QStringLiteral("ID_TIPO_SEGMENTACAO"),   QStringLiteral("ID_TIPO_ABRANGENCIA"),
                                    QStringLiteral("ID_TIPO_CONTRATACAO"),   QStringLiteral("TP_VIGENCIA_FAIXA_ETARIA"),
                                    QStringLiteral("ID_TIPO_MODALIDADE_FINM"), QStringLiteral("CD_CLASS_CLAUSULA"),
                                    QStringLiteral("CD_GRUPO_CLASSIFICACAO")};
const QStringList kColunasLista{kCodigo,
                                QStringLiteral("CD_CLAUSULA_OPERADORA"),
                                kTipo,
                                QStringLiteral("DE_CLAUSULA_OPERADORA"),
                                QStringLiteral("DE_TEXTO_CLAUSULA"),
                                QStringLiteral("ID_TIPO_SEGMENTACAO"),
                                QStringLiteral("ID_TIPO_ABRANGENCIA"),
                                QStringLiteral("ID_TIPO_CONTRATACAO"),
                                QStringLiteral("CD_PADRAO_ACOMODACAO"),
                                QStringLiteral("TP_VIGENCIA_FAIXA_ETARIA"),
                                QStringLiteral("CD_COBERTURA_ADICIONAL"),
                                QStringLiteral("CD_FORMA_ACESSO"),
                                QStringLiteral("ID_TIPO_MODALIDADE_FINM"),
                                QStringLiteral("CD_FATOR_MODERADOR"),
                                QStringLiteral("CD_CLASS_CLAUSULA"),
                                QStringLiteral("CD_GRUPO_CLASSIFICACAO"),
                                QStringLiteral("DE_GRUPO_CLASSIFICACAO")};

// File column → clause column, copied as they are.
const QList<std::pair<QString, QString>> kCopiadas{{QStringLiteral("DE_CLAUSULA_OPERADORA"), QStringLiteral("DE_CLAUSULA_OPERADORA")},
                                                   {QStringLiteral("DE_TEXTO_CLAUSULA"), QStringLiteral("TX_CLAUSULA_OPERADORA")},
                                                   {QStringLiteral("CD_PADRAO_ACOMODACAO"), QStringLiteral("CD_PADRAO_ACOMODACAO")},
                                                   {QStringLiteral("CD_COBERTURA_ADICIONAL"), QStringLiteral("CD_COBERTURA_ADICIONAL")},
                                                   {QStringLiteral("CD_FORMA_ACESSO"), QStringLiteral("CD_FORMA_ACESSO")},
                                                   {QStringLiteral("CD_FATOR_MODERADOR"), QStringLiteral("CD_FATOR_MODERADOR")}};

// File column → clause column, copied only when the code is above zero.
const QList<std::pair<QString, QString>> kPositivas{{QStringLiteral("ID_TIPO_SEGMENTACAO"), QStringLiteral("CD_SEGMENTACAO")},
                                                    {QStringLiteral("ID_TIPO_ABRANGENCIA"), QStringLiteral("CD_ABRANGENCIA")},
                                                    {QStringLiteral("ID_TIPO_CONTRATACAO"), QStringLiteral("CD_TIPO_CONTRATO")},
                                                    {QStringLiteral("ID_TIPO_MODALIDADE_FINM"), QStringLiteral("CD_TIPO_FINANC")}};

// The first four bytes of a data packet saved in the binary format.
const QByteArray kAssinaturaBinaria = QByteArray::fromHex("9619e0bd");

// Numbers are written with a full stop; an empty one is no value.
QVariant valorDoArquivo(const QString &coluna, const QString &valor)
{
    // Text columns pass through unchanged, blank ones included.
    if (!kColunasNumericas.contains(coluna))
        return valor;
    return valor.trimmed().isEmpty() ? QVariant() : QVariant(int(valor.toDouble()));
}

// Packets saved by the older program hold Windows-1252 text; UTF-8 and marked files are read as
// they come.
QByteArray comoUtf8(const QByteArray &bytes)
{
    // When Qt recognises the encoding from a byte-order mark, or from how the expected first '<'
    // is laid out, the bytes are left as they are for the XML reader.
    if (QStringConverter::encodingForData(bytes, u'<'))
        return bytes;
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString texto = utf8(bytes);
    // Strict UTF-8 decoding decides. Pure ASCII and valid UTF-8 pass unchanged, and any invalid
    // sequence makes the whole file be read as Windows-1252 and re-encoded as UTF-8.
    return utf8.hasError() ? Cp1252::decode(bytes).toUtf8() : bytes;
}

bool foraDoCp1252(const QString &texto)
{
    // A character with no Windows-1252 form does not survive the round trip, so the text comes
    // back different: "€" survives, but an emoji does not.
    return Cp1252::decode(Cp1252::encode(texto)) != texto;
}

} // namespace

DispositivosPublicados::DispositivosPublicados(TdmClausula &clausula, const TDMReqInfo &reqInfo,
                                               const TdmLookup &lookup)
    : m_clausula(clausula), m_reqInfo(reqInfo), m_lookup(lookup)
{
}

DataPacket DispositivosPublicados::LeArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw QelmError(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(caminho));
    const QByteArray bytes = arquivo.readAll();
    // Content made only of whitespace counts as empty.
    if (bytes.trimmed().isEmpty())
        throw QelmError(QStringLiteral("O arquivo \"%1\" está vazio.").arg(caminho));
    if (bytes.startsWith(kAssinaturaBinaria))
        throw QelmError(QStringLiteral("O arquivo \"%1\" foi salvo no formato binário, que não é lido. "
                                       "Use o arquivo no formato XML.")
                            .arg(caminho));
    DataPacket pacote;
    try {
        // Parse errors are rethrown with the file's path in front of them.
        pacote = DataPacket::fromXml(comoUtf8(bytes));
    } catch (const QelmError &erro) {
        throw QelmError(QStringLiteral("Arquivo \"%1\": %2").arg(caminho, erro.text()));
    }
    if (std::none_of(pacote.fields().cbegin(), pacote.fields().cend(),
                     [](const DataPacket::Field &campo) { return campo.name == kCodigo; }))
        throw QelmError(QStringLiteral("O arquivo \"%1\" não tem a coluna %2.").arg(caminho, kCodigo));
    // Every cell of every row is checked, so a single such character anywhere rejects the whole
    // file; the message gives a 1-based row number.
    for (qsizetype i = 0; i < pacote.rows().size(); ++i) {
        const DataPacket::Row &linha = pacote.rows().at(i);
        // In the order of the fields, so the first bad column is the one named.
        for (const DataPacket::Field &campo : pacote.fields()) {
            if (foraDoCp1252(linha.value(campo.name)))
                throw QelmError(QStringLiteral("O arquivo \"%1\" tem, na linha %2, coluna %3, um caractere que não "
                                               "existe no código de página Windows-1252.")
                                    .arg(caminho)
                                    .arg(i + 1)
                                    .arg(campo.name));
        }
    }
    return pacote;
}

QList<QVariantMap> DispositivosPublicados::Carrega(const QString &caminho)
{
    const DataPacket pacote = LeArquivo(caminho);
    QHash<int, QVariantMap> tipos;
    // Looks up clause types by their code; a row whose type is not found gets empty theme texts.
    for (const QVariantMap &tipo : m_clausula.cdsLkpTipoClausula())
        tipos.insert(tipo.value(kTipo).toInt(), tipo);

    QList<QVariantMap> lista;
    for (const DataPacket::Row &linha : pacote.rows()) {
        // Rows whose code is already a local clause are left out of the offer.
        if (m_clausula.CodigoEmUso(linha.value(kCodigo)))
            continue;
        QVariantMap item;
        for (const QString &coluna : kColunasLista) {
            // Columns absent from the file are left out of the item rather than added empty.
            const auto achado = linha.constFind(coluna);
            if (achado != linha.constEnd())
                item.insert(coluna, valorDoArquivo(coluna, *achado));
        }
        const QVariantMap tipo = tipos.value(item.value(kTipo).toInt());
        item.insert(QStringLiteral("Tema"), tipo.value(QStringLiteral("DE_TIPO_CLAUSULA")).toString());
        item.insert(QStringLiteral("Tipo do Tema"), tipo.value(QStringLiteral("CalcTxTipoTema")).toString());
        // Each attribute adds its description under its label, taken from the value of the item's
        // published column.
        for (const AtributosClausula::Atributo &atributo : AtributosClausula::todos())
            item.insert(atributo.rotulo,
                        AtributosClausula::descricao(atributo, item.value(atributo.colunaPublicada), m_reqInfo, m_lookup));
        lista.append(std::move(item));
    }
    // stable_sort keeps the file's order among rows of the same type; a row without a type sorts
    // as 0.
    std::stable_sort(lista.begin(), lista.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value(kTipo).toInt() < b.value(kTipo).toInt();
    });
    return lista;
}

QVariantMap DispositivosPublicados::NovaClausula(const QVariantMap &linha)
{
    // Starts from the defaults of a new clause; only the fields set below overwrite them.
    QVariantMap clausula = m_clausula.NovaClausula();
    clausula.insert(kCodigo, linha.value(kCodigo));
    clausula.insert(kTipo, linha.value(kTipo));
    for (const auto &[daLinha, daClausula] : kCopiadas)
        clausula.insert(daClausula, linha.value(daLinha));
    for (const auto &[daLinha, daClausula] : kPositivas) {
        // A zero, negative or missing code leaves the new clause's default in place.
        if (linha.value(daLinha).toInt() > 0)
            clausula.insert(daClausula, linha.value(daLinha).toInt());
    }
    const int faixaEtaria = linha.value(QStringLiteral("TP_VIGENCIA_FAIXA_ETARIA")).toInt();
    // The age band is stored as text, so 2 becomes "2".
    if (faixaEtaria > 0)
        clausula.insert(QStringLiteral("CD_FAIXA_ETARIA"), QString::number(faixaEtaria));
    clausula.insert(QStringLiteral("CD_STATUS_ENVIO"), 0);
    clausula.insert(QStringLiteral("CD_PUBLICADO"), 1);
    return clausula;
}

int DispositivosPublicados::Importa(const QList<QVariantMap> &marcados, const ProgressCallback &progresso)
{
    int importados = 0;
    // One transaction: a choice cut short leaves nothing behind, and its next run imports it whole.
    m_clausula.GravaEmTransacao([&] {
        for (qsizetype i = 0; i < marcados.size(); ++i) {
            const QVariantMap &linha = marcados.at(i);
            // Checked again at write time, so a code that came into use after Carrega is skipped
            // and not counted.
            if (!m_clausula.CodigoEmUso(linha.value(kCodigo).toString())) {
                m_clausula.Grava(NovaClausula(linha));
                ++importados;
            }
            // Percentage of rows handled, skipped ones included: with 3 rows it reports 33, 66 and
            // 100. An empty list reports nothing and never divides.
            reportProgress(progresso, int((i + 1) * 100 / marcados.size()));
        }
    });
    // Only rows actually written are counted, so the result can be below marcados.size().
    return importados;
}

// With zero rows the result starts with the space, as " dispositivos publicados".
QString DispositivosPublicados::TextoQuantidade(qsizetype linhas)
{
    // Format ",#" writes nothing for zero.
    return (linhas == 0 ? QString() : PtBr::formatNumber(double(linhas), 0)) + QStringLiteral(" dispositivos publicados");
}
