/*
 * Reads an .xlsx workbook without a zip library. entradasZip unpacks every entry into memory. le
 * then reads the shared strings, the styles' number formats, the workbook's relationships and its
 * sheet list, and folhaDe turns each sheet's XML into a grid of typed values. Parsing failures
 * throw std::runtime_error, which the constructor catches, leaving no sheets and a message in
 * m_erro.
 */
#include "LeitorXlsx.h"

#include <stdexcept>

#include <QFile>
#include <QHash>
#include <QMap>
#include <QXmlStreamReader>

#include <zlib.h>

namespace {

quint32 le16(const QByteArray &dados, qsizetype em)
{
    // Every read checks its bounds, so a truncated or corrupt file throws instead of reading past
    // the buffer.
    if (em < 0 || em + 2 > dados.size())
        throw std::runtime_error("zip truncado");
    const auto *p = reinterpret_cast<const uchar *>(dados.constData() + em);
    return quint32(p[0]) | quint32(p[1]) << 8;
}

quint32 le32(const QByteArray &dados, qsizetype em)
{
    // Two little-endian halves, the low one first.
    return le16(dados, em) | le16(dados, em + 2) << 16;
}

QByteArray inflaBruto(const QByteArray &comprimido, quint32 tamanho)
{
    QByteArray saida(qsizetype(tamanho), Qt::Uninitialized);
    z_stream z{};
    // Negative window bits select raw deflate with no zlib header, the form in which zip entries
    // store it.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        throw std::runtime_error("zlib");
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(comprimido.constData()));
    z.avail_in = uInt(comprimido.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = uInt(saida.size());
    const int resultado = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    // The output buffer is exactly the uncompressed size from the central directory, so any output
    // that is shorter or that does not fit fails.
    if (resultado != Z_STREAM_END || z.total_out != tamanho)
        throw std::runtime_error("entrada do zip corrompida");
    return saida;
}

// The entries of a zip file by name, uncompressed (stored and deflated entries only).
QHash<QString, QByteArray> entradasZip(const QByteArray &zip)
{
    // The end-of-central-directory record is at least 22 bytes and may be followed by a comment,
    // so the search runs backward from the last place the record could begin.
    qsizetype fim = zip.size() - 22;
    while (fim >= 0 && le32(zip, fim) != 0x06054b50)
        --fim;
    if (fim < 0)
        throw std::runtime_error("não é um arquivo zip");
    // From that record come the entry count at offset 10 and the start of the central directory at
    // offset 16.
    const quint32 quantidade = le16(zip, fim + 10);
    qsizetype central = le32(zip, fim + 16);
    QHash<QString, QByteArray> entradas;
    for (quint32 i = 0; i < quantidade; ++i) {
        if (le32(zip, central) != 0x02014b50)
            throw std::runtime_error("diretório do zip corrompido");
        const quint32 metodo = le16(zip, central + 10);
        const quint32 comprimido = le32(zip, central + 20);
        const quint32 tamanho = le32(zip, central + 24);
        const quint32 tamNome = le16(zip, central + 28);
        const quint32 tamExtra = le16(zip, central + 30);
        const quint32 tamComentario = le16(zip, central + 32);
        const qsizetype local = le32(zip, central + 42);
        const QString nome = QString::fromUtf8(zip.mid(central + 46, tamNome));
        // Data begins after the 30-byte local header plus the local header's own name and extra
        // lengths, which can differ from those in the central directory.
        const qsizetype dados = local + 30 + le16(zip, local + 26) + le16(zip, local + 28);
        const QByteArray bruto = zip.mid(dados, comprimido);
        // mid returns fewer bytes when the entry runs past the end of the file.
        if (bruto.size() != qsizetype(comprimido))
            throw std::runtime_error("entrada do zip truncada");
        if (metodo == 0)
            entradas.insert(nome, bruto);
        else if (metodo == 8)
            entradas.insert(nome, inflaBruto(bruto, tamanho));
        else
            throw std::runtime_error("compressão de zip desconhecida");
        // Moves to the next central record, which is 46 bytes plus its three variable-length
        // fields.
        central += 46 + tamNome + tamExtra + tamComentario;
    }
    return entradas;
}

QByteArray entrada(const QHash<QString, QByteArray> &entradas, const QString &nome)
{
    if (!entradas.contains(nome))
        throw std::runtime_error(("falta " + nome).toStdString());
    return entradas.value(nome);
}

// The text of every <t> inside each <si>.
QStringList textosCompartilhados(const QByteArray &xml)
{
    QStringList textos;
    QXmlStreamReader leitor(xml);
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (!leitor.isStartElement())
            continue;
        if (leitor.name() == u"si")
            textos << QString();
        else if (leitor.name() == u"t")
            textos.last() += leitor.readElementText();
    }
    return textos;
}

// The number format of each cell style, by the style's index.
QStringList formatosDosEstilos(const QByteArray &xml)
{
    // Built-in format ids that the file need not declare; numFmt elements add ids or replace
    // these.
    QHash<int, QString> formatos{{0, QString()},
                                 {1, QStringLiteral("0")},
                                 {2, QStringLiteral("0.00")},
                                 {3, QStringLiteral("#,##0")},
                                 {4, QStringLiteral("#,##0.00")},
                                 {14, QStringLiteral("m/d/yy")}};
    QStringList estilos;
    bool emCellXfs = false;
    QXmlStreamReader leitor(xml);
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (leitor.isStartElement() && leitor.name() == u"numFmt")
            formatos.insert(leitor.attributes().value(QLatin1String("numFmtId")).toInt(),
                            leitor.attributes().value(QLatin1String("formatCode")).toString());
        else if (leitor.isStartElement() && leitor.name() == u"cellXfs")
            emCellXfs = true;
        else if (leitor.isEndElement() && leitor.name() == u"cellXfs")
            emCellXfs = false;
        else if (emCellXfs && leitor.isStartElement() && leitor.name() == u"xf")
            estilos << formatos.value(leitor.attributes().value(QLatin1String("numFmtId")).toInt());
    }
    return estilos;
}

// "C12" as row 11, column 2.
std::pair<int, int> posicao(QStringView referencia)
{
    int coluna = 0;
    qsizetype i = 0;
    // Letters build a base-26 number with A as 1: "AB3" gives 1 * 26 + 2 = 28, so column 27 and
    // row 2.
    for (; i < referencia.size() && referencia[i].isLetter(); ++i)
        coluna = coluna * 26 + (referencia[i].unicode() - 'A' + 1);
    return {referencia.mid(i).toInt() - 1, coluna - 1};
}

QVariant valorCelula(const QString &tipo, const QString &texto, const QString &formato,
                     const QStringList &compartilhados)
{
    if (tipo == u"s")
        return compartilhados.value(texto.toInt());
    if (tipo == u"str" || tipo == u"inlineStr")
        return texto;
    if (tipo == u"b")
        return texto == u"1";
    // A cell with no value, for example one that only carries a style, is null.
    if (texto.isEmpty())
        return {};
    const double numero = texto.toDouble();
    // Any format containing a y counts as a date, and the serial counts whole days from the base
    // day with any time of day dropped: 45000.75 becomes the day 45000 days after it.
    if (formato.contains(u'y'))
        return QDate(1899, 12, 30).addDays(qint64(numero));
    return numero;
}

LeitorXlsx::Folha folhaDe(const QString &nome, const QByteArray &xml, const QStringList &compartilhados,
                          const QStringList &estilos)
{
    QMap<std::pair<int, int>, std::pair<QVariant, QString>> celulas;
    int linhas = 0;
    int colunas = 0;
    QXmlStreamReader leitor(xml);
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (!leitor.isStartElement() || leitor.name() != u"c")
            continue;
        const auto [linha, coluna] = posicao(leitor.attributes().value(QLatin1String("r")));
        const QString tipo = leitor.attributes().value(QLatin1String("t")).toString();
        // A cell without s takes style 0, and a style index past the end of the list gives the
        // format "".
        const QString formato = estilos.value(leitor.attributes().value(QLatin1String("s")).toInt());
        QString texto;
        // Reads the cell's children up to its end tag, keeping only v and is; is contributes the
        // text of all its nested elements.
        while (leitor.readNextStartElement()) {
            if (leitor.name() == u"v")
                texto = leitor.readElementText();
            else if (leitor.name() == u"is")
                texto = leitor.readElementText(QXmlStreamReader::IncludeChildElements);
            else
                leitor.skipCurrentElement();
        }
        celulas.insert(std::make_pair(linha, coluna),
                       std::make_pair(valorCelula(tipo, texto, formato, compartilhados), formato));
        // The grid grows to the highest row and column seen, so empty rows and columns inside it
        // are kept.
        linhas = std::max(linhas, linha + 1);
        colunas = std::max(colunas, coluna + 1);
    }
    if (leitor.hasError())
        throw std::runtime_error(leitor.errorString().toStdString());
    LeitorXlsx::Folha folha{nome, {}, {}};
    for (int l = 0; l < linhas; ++l) {
        QVariantList valores;
        QStringList formatos;
        for (int c = 0; c < colunas; ++c) {
            // Positions with no c element come back as a null value with the format "".
            const auto celula = celulas.value(std::make_pair(l, c));
            valores << celula.first;
            formatos << celula.second;
        }
        folha.linhas << valores;
        folha.formatos << formatos;
    }
    return folha;
}

} // namespace

LeitorXlsx::LeitorXlsx(const QString &caminho)
{
    try {
        le(caminho);
    } catch (const std::exception &e) {
        // Sheets read before the failure are dropped, so a workbook is either read whole or not at
        // all.
        m_folhas.clear();
        m_erro = QString::fromUtf8(e.what());
    }
}

void LeitorXlsx::le(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error(arquivo.errorString().toStdString());
    const QHash<QString, QByteArray> entradas = entradasZip(arquivo.readAll());
    // Shared strings are optional, while the styles, relationships and workbook entries must
    // exist.
    const QStringList compartilhados =
        entradas.contains(QStringLiteral("xl/sharedStrings.xml"))
            ? textosCompartilhados(entradas.value(QStringLiteral("xl/sharedStrings.xml")))
            : QStringList();
    const QStringList estilos = formatosDosEstilos(entrada(entradas, QStringLiteral("xl/styles.xml")));

    QHash<QString, QString> alvos;
    QXmlStreamReader relacoes(entrada(entradas, QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!relacoes.atEnd()) {
        relacoes.readNext();
        if (relacoes.isStartElement() && relacoes.name() == u"Relationship")
            alvos.insert(relacoes.attributes().value(QLatin1String("Id")).toString(),
                         relacoes.attributes().value(QLatin1String("Target")).toString());
    }
    QXmlStreamReader pasta(entrada(entradas, QStringLiteral("xl/workbook.xml")));
    while (!pasta.atEnd()) {
        pasta.readNext();
        if (!pasta.isStartElement() || pasta.name() != u"sheet")
            continue;
        QString alvo;
        // Attributes are matched by local name, so the namespaced r:id attribute is found.
        for (const QXmlStreamAttribute &atributo : pasta.attributes()) {
            if (atributo.name() == u"id")
                alvo = alvos.value(atributo.value().toString());
        }
        // Targets are relative to xl/ unless they start with '/', which makes them relative to the
        // package root.
        alvo = alvo.startsWith(u'/') ? alvo.mid(1) : QStringLiteral("xl/") + alvo;
        m_folhas << folhaDe(pasta.attributes().value(QLatin1String("name")).toString(),
                            entrada(entradas, alvo), compartilhados, estilos);
    }
}

QStringList LeitorXlsx::nomes() const
{
    QStringList lista;
    for (const Folha &folha : m_folhas)
        lista << folha.nome;
    return lista;
}

LeitorXlsx::Folha LeitorXlsx::folha(const QString &nome) const
{
    for (const Folha &folha : m_folhas) {
        if (folha.nome == nome)
            return folha;
    }
    // A default Folha has an empty name and no rows.
    return {};
}
