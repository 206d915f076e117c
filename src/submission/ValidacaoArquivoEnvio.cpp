/*
 * Checks a submission file line by line as LeitorArquivoEnvio reads it: Valida hands each line to
 * a Validador, which notes line ends and encoding, finds the record kind, lets OrdemRegistrosEnvio
 * judge the order and, on lines whose bytes still line up, checks fields, plan grouping and, given
 * a database, the data comparison. Line counts per layout position, the trailer's counters and the
 * header's operator code build up across lines and are judged only in fim, after the last line.
 * Every finding goes to the one problem list of the result, placed by line and column.
 */
#include "ValidacaoArquivoEnvio.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

#include "submission/ArquivoEnvio.h"
#include "submission/ConferenciaDadosEnvio.h"
#include "submission/LeiauteArquivoEnvio.h"
#include "submission/LeitorArquivoEnvio.h"
#include "submission/OrdemRegistrosEnvio.h"

namespace {

using Linha = LeitorArquivoEnvio::Linha;
using Registro = LeiauteArquivoEnvio::Registro;
using Trecho = LeiauteArquivoEnvio::Trecho;

// Layout position of the record that opens a plan: its in-order lines are counted as plans and set
// the SEQ_PLANO that the lines after it must share.
constexpr int PosicaoPlano = 5;
// Progress is sent at most once every this many lines, and only when the percentage moved.
constexpr qint64 LinhasPorProgresso = 4096;

// The bytes the code page lacks; any other byte from 0x80 is accepted as a Windows-1252 character.
bool indefinido(unsigned char c)
{
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// Uns times a byte value repeats it in all eight lanes; Altos picks each lane's top bit, where the
// tests below leave their flags.
constexpr quint64 Uns = 0x0101010101010101ULL;
constexpr quint64 Altos = 0x8080808080808080ULL;

// memcpy reads the eight bytes whatever their alignment; the lane order does not matter, since
// only whether any lane is flagged is used.
quint64 palavra(const char *bytes)
{
    quint64 valor;
    std::memcpy(&valor, bytes, sizeof valor);
    return valor;
}

// Not zero when one of the eight bytes is a control character or DEL.
quint64 controles(quint64 bytes)
{
    // Subtracting 0x20 from every lane sets the top bit of lanes under 0x20, and ~bytes drops
    // lanes that were already 0x80 or more; a borrow only leaves a lane that is itself under 0x20,
    // so a zero result stays exact.
    const quint64 menorQueEspaco = (bytes - Uns * 0x20) & ~bytes & Altos;
    // XOR with 0x7F turns each DEL lane into zero, and the same subtract-and-mask test then finds
    // the zero lanes.
    const quint64 del = bytes ^ (Uns * 0x7F);
    const quint64 temDel = (del - Uns) & ~del & Altos;
    return menorQueEspaco | temDel;
}

// Whether the eight bytes hold one that is not printable ASCII: a control character, DEL or any
// byte from 0x80; a few false alarms only send the word to the byte-by-byte look.
bool palavraSuspeita(const char *bytes)
{
    const quint64 valor = palavra(bytes);
    return ((valor & Altos) | controles(valor)) != 0;
}

// Whether the line has nothing the byte-by-byte look would note, as nearly every line: no control
// character and no byte from 0x7F to 0xBF, the range of every UTF-8 continuation byte and of every
// byte the code page lacks; the letters from 0xC0 alone are sound. One pass without a branch per
// word, the last word overlapping the one before it.
bool semSuspeitas(QByteArrayView bytes)
{
    const char *inicio = bytes.data();
    const qsizetype tamanho = bytes.size();
    // A line shorter than one word is checked byte by byte with the same rule.
    if (tamanho < 8) {
        return std::all_of(bytes.begin(), bytes.end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return (b >= 0x20 && b < 0x7F) || b >= 0xC0;
        });
    }
    // The second term flags lanes with the top bit set and bit 6 clear, bytes 0x80 to 0xBF;
    // controles adds those under 0x20 and 0x7F.
    const auto achadas = [](quint64 valor) { return controles(valor) | (valor & ~(valor << 1) & Altos); };
    // The tail word covers lengths that are not a multiple of eight: for 13 bytes the loop reads
    // bytes 0 to 7 and this word bytes 5 to 12.
    quint64 todas = achadas(palavra(inicio + tamanho - 8));
    for (qsizetype i = 0; i + 8 <= tamanho; i += 8)
        todas |= achadas(palavra(inicio + i));
    return todas == 0;
}

// The bytes after a UTF-8 lead byte, when a whole sequence starts at i; 0 otherwise.
qsizetype sequenciaUtf8(QByteArrayView bytes, qsizetype i)
{
    const auto c = static_cast<unsigned char>(bytes.at(i));
    // A lead from 0xC2 to 0xDF takes one following byte, 0xE0 to 0xEF two, 0xF0 to 0xF4 three; any
    // other byte is no lead.
    const qsizetype seguintes = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
    // The whole sequence must lie inside the line, so a lead on the last byte, or with too few
    // bytes after it, yields 0.
    if (seguintes == 0 || i + seguintes >= bytes.size())
        return 0;
    // Each following byte must have the form 10xxxxxx.
    for (qsizetype j = i + 1; j <= i + seguintes; ++j) {
        if ((static_cast<unsigned char>(bytes.at(j)) & 0xC0) != 0x80)
            return 0;
    }
    return seguintes;
}

QString hexa(unsigned char c)
{
    // Upper-case hex padded to two digits: 0x7 gives "0x07".
    return QStringLiteral("0x") + QString::number(c, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

const QByteArray TipoTrailer = LeiauteArquivoEnvio::TipoTrailer.toByteArray();

QString tamanhoErrado(qint64 tamanho, const QByteArray &tipo, int esperado)
{
    return QStringLiteral("linha com %1 caracteres; o registro \"%2\" tem %3")
        .arg(tamanho)
        .arg(QString::fromLatin1(tipo))
        .arg(esperado);
}

class Validador {
public:
    // resultado is declared before m_ordem, so its problem list exists when m_ordem takes a
    // reference to it; an invalid database leaves m_conferencia empty and the data comparison out.
    explicit Validador(const QSqlDatabase &dados) : m_ordem(resultado.problemas)
    {
        if (dados.isValid())
            m_conferencia.emplace(dados, m_leiaute);
    }

    void linha(const Linha &linha);
    void fim(const QString &caminho);

    ValidacaoArquivoEnvio::Resultado resultado;

private:
    // The column is the line's first column plus the byte offset, so offset 0 points at the record
    // type.
    void problema(const Linha &linha, qsizetype posicao, const QString &campo, const QString &mensagem)
    {
        resultado.problemas.adiciona(linha.numero, linha.primeiraColuna + int(posicao), campo, mensagem);
    }
    bool codificacao(const Linha &linha);
    void campos(const Registro &registro, const Linha &linha, bool emOrdem);
    void trailer(const Linha &linha);
    void contadores();
    void nomeArquivo(const QString &caminho);

    LeiauteArquivoEnvio m_leiaute;
    OrdemRegistrosEnvio m_ordem;
    std::optional<ConferenciaDadosEnvio> m_conferencia;
    // Filled by localiza for the line being checked and read by campos and by the data comparison.
    std::vector<Trecho> m_trechos; // of the current line
    // Lines of each layout position, counted whether or not they came in order.
    std::array<qint64, ArquivoEnvio::Posicoes> m_contagem{};
    // Empty where no trailer was read or its counter was not all digits; contadores skips those
    // positions.
    std::array<std::optional<qint64>, ArquivoEnvio::Posicoes> m_informado{};
    qint64 m_linhaTrailer = 0;
    int m_colunaTrailer = 1;
    QByteArray m_cdOper;
    // Stays 0 unless a header came in order with sound fields; nomeArquivo then does nothing.
    qint64 m_linhaCabecalho = 0;
    int m_colunaCdOper = 0;
    QByteArray m_planoAtual; // SEQ_PLANO of the "01" in force; empty when it could not be read
};

void Validador::linha(const Linha &linha)
{
    ++resultado.linhas;
    // Line-end problems are placed just past the last character.
    if (linha.fim == LeitorArquivoEnvio::FimLinha::SoLf)
        problema(linha, linha.tamanho, QString(), QStringLiteral("linha terminada só com LF, sem o CR"));
    else if (linha.fim == LeitorArquivoEnvio::FimLinha::Nenhum)
        problema(linha, linha.tamanho, QString(), QStringLiteral("última linha sem CR LF"));
    // Encoding is checked first, so it is noted even on lines of unknown kind.
    const bool alinhada = codificacao(linha);

    // Up to two bytes; a shorter line gives a shorter type that matches no record.
    const QByteArrayView tipo = linha.bytes.first(std::min<qsizetype>(2, linha.bytes.size()));
    // The trailer is no record kind: looked for only among the lines of none.
    const Registro *registro = m_leiaute.registro(tipo);
    if (!registro && tipo == QByteArrayView(TipoTrailer)) {
        // aceita runs before alinhada is tested, so the trailer's place in the order is judged
        // even when its bytes moved; only its counters are skipped.
        if (m_ordem.aceita(linha.numero, linha.primeiraColuna, TipoTrailer, OrdemRegistrosEnvio::Trailer) &&
            alinhada)
            trailer(linha);
        return;
    }
    if (!registro) {
        problema(linha, 0, QStringLiteral("TIPO_REGISTRO"),
                 linha.tamanho == 0 ? QStringLiteral("linha vazia")
                                    : QStringLiteral("tipo de registro \"%1\" desconhecido")
                                          .arg(QString::fromLatin1(tipo)));
        return;
    }
    // Counted before the order test, so the trailer counters are compared with every line of the
    // kind present.
    ++m_contagem.at(std::size_t(registro->posicao));
    const bool emOrdem = m_ordem.aceita(linha.numero, linha.primeiraColuna, registro->tipo, registro->posicao);
    // Clearing the plan in force means that if this line's fields fail, later lines are not
    // compared with the previous plan's SEQ_PLANO.
    if (registro->posicao == PosicaoPlano && emOrdem) {
        ++resultado.planos;
        m_planoAtual.clear();
    }
    if (alinhada)
        campos(*registro, linha, emOrdem);
}

// Notes the bytes the code page lacks and what a conversion to UTF-8 left; false when such a
// conversion moved the fields.
bool Validador::codificacao(const Linha &linha)
{
    const QByteArrayView bytes = linha.bytes;
    // Fast path for the common line; the byte loop below runs only when something may need a note.
    if (semSuspeitas(bytes))
        return true;
    bool alinhada = true;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Skips whole clean words; the loop's ++i then moves past the byte just looked at.
        while (i + 8 <= bytes.size() && !palavraSuspeita(bytes.data() + i))
            i += 8;
        if (i == bytes.size())
            break;
        const auto c = static_cast<unsigned char>(bytes.at(i));
        if (c >= 0x20 && c < 0x7F)
            continue;
        if (c < 0x20 || c == 0x7F) {
            problema(linha, i, QString(), QStringLiteral("caractere de controle %1").arg(hexa(c)));
        } else if (const qsizetype seguintes = sequenciaUtf8(bytes, i)) {
            problema(linha, i, QString(),
                     QStringLiteral("\"%1\" gravado em UTF-8; o arquivo deve estar em Windows-1252")
                         .arg(QString::fromUtf8(bytes.sliced(i, seguintes + 1))));
            alinhada = false;
            i += seguintes;
        } else if (indefinido(c)) {
            problema(linha, i, QString(), QStringLiteral("o byte %1 não existe no Windows-1252").arg(hexa(c)));
        }
    }
    return alinhada;
}

void Validador::campos(const Registro &registro, const Linha &linha, bool emOrdem)
{
    // One length problem and no field checks when the length is off or the fields cannot be
    // placed: for a record of 120 bytes, a 90-byte line is reported at offset 90 and an
    // unplaceable 130-byte line at offset 120.
    if (linha.tamanho != linha.bytes.size() || !LeiauteArquivoEnvio::localiza(registro, linha.bytes, m_trechos)) {
        problema(linha, std::min<qint64>(linha.tamanho, registro.tamanho), QString(),
                 tamanhoErrado(linha.tamanho, registro.tipo, registro.tamanho));
        return;
    }
    const qint64 antes = resultado.problemas.total();
    // A longer line was placed by a reading whose every field is sound: only a line of the
    // record's own length still has its fields to check.
    if (linha.bytes.size() == registro.tamanho) {
        for (const int i : registro.verificados) {
            const Trecho &trecho = m_trechos.at(std::size_t(i));
            const RegistroEnvio::Campo &campo = registro.campos.at(i);
            const QByteArrayView valor = linha.bytes.sliced(trecho.inicio, trecho.tamanho);
            if (!LeiauteArquivoEnvio::valido(campo, valor))
                problema(linha, trecho.inicio, campo.nome(), LeiauteArquivoEnvio::problema(campo, valor));
        }
        // Any field problem stops here, so the operator code, SEQ_PLANO and the data comparison
        // only ever read sound fields.
        if (resultado.problemas.total() != antes)
            return;
    }

    // The in-order header gives the operator code and its place for nomeArquivo.
    if (registro.posicao == 0 && emOrdem) {
        const int indice = registro.indice(QStringLiteral("CD_OPER"));
        const Trecho &trecho = m_trechos.at(std::size_t(indice));
        m_cdOper = linha.bytes.sliced(trecho.inicio, trecho.tamanho).toByteArray();
        m_linhaCabecalho = linha.numero;
        m_colunaCdOper = linha.primeiraColuna + int(trecho.inicio);
    }
    if (registro.campoSeqPlano >= 0 && emOrdem) {
        const Trecho &trecho = m_trechos.at(std::size_t(registro.campoSeqPlano));
        const QByteArrayView seqPlano = linha.bytes.sliced(trecho.inicio, trecho.tamanho);
        // A plan line sets the plan in force; other lines carrying SEQ_PLANO must match it, and
        // none is compared while it is empty.
        if (registro.posicao == PosicaoPlano)
            m_planoAtual = seqPlano.toByteArray();
        else if (!m_planoAtual.isEmpty() && seqPlano != QByteArrayView(m_planoAtual))
            problema(linha, trecho.inicio, QStringLiteral("SEQ_PLANO"),
                     QStringLiteral("linha do plano %1 entre as do plano %2")
                         .arg(QString::fromLatin1(seqPlano), QString::fromLatin1(m_planoAtual)));
    }
    if (m_conferencia)
        m_conferencia->confere(registro, linha.bytes, m_trechos, linha.numero, linha.primeiraColuna,
                               resultado.problemas);
}

void Validador::trailer(const Linha &linha)
{
    m_linhaTrailer = linha.numero;
    m_colunaTrailer = linha.primeiraColuna;
    const int tamanho = LeiauteArquivoEnvio::tamanhoTrailer();
    // Both the reported length and the bytes held must equal the trailer's length.
    if (linha.tamanho != tamanho || linha.bytes.size() != tamanho) {
        problema(linha, std::min<qint64>(linha.tamanho, tamanho), QString(),
                 tamanhoErrado(linha.tamanho, TipoTrailer, tamanho));
        return;
    }
    // Position 0 has no counter; position p starts at offset 2 + (p - 1) * LarguraContador, after
    // the two-byte type.
    for (int posicao = 1; posicao < ArquivoEnvio::Posicoes; ++posicao) {
        const qsizetype inicio = 2 + qsizetype(posicao - 1) * ArquivoEnvio::LarguraContador;
        const QByteArrayView texto = linha.bytes.sliced(inicio, ArquivoEnvio::LarguraContador);
        bool numero = false;
        const qint64 valor = texto.toByteArray().toLongLong(&numero);
        // toLongLong alone accepts surrounding blanks and a sign; the digit test makes " 12" or
        // "+12" a problem.
        if (numero && std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; }))
            m_informado.at(std::size_t(posicao)) = valor;
        else
            problema(linha, inicio, QStringLiteral("CONTADOR_%1").arg(posicao),
                     QStringLiteral("\"%1\" deve ter só algarismos").arg(QString::fromLatin1(texto)));
    }
}

void Validador::contadores()
{
    for (int posicao = 1; posicao < ArquivoEnvio::Posicoes; ++posicao) {
        const std::optional<qint64> informado = m_informado.at(std::size_t(posicao));
        if (!informado)
            continue;
        const qint64 presentes = m_contagem.at(std::size_t(posicao));
        const Registro *registro = nullptr;
        // The last record of the position wins; none found means the position is reserved.
        for (const Registro &candidato : m_leiaute.registros()) {
            if (candidato.posicao == posicao)
                registro = &candidato;
        }
        QString mensagem;
        // Example: a counter of 3 for a kind with 2 lines in the file gives a mismatch message; a
        // reserved position must read 0.
        if (!registro && *informado != 0)
            mensagem = QStringLiteral("posição reservada, deve ser zero");
        else if (registro && *informado != presentes)
            mensagem = QStringLiteral("informa %1 linha(s) \"%2\"; o arquivo tem %3")
                           .arg(*informado)
                           .arg(QString::fromLatin1(registro->tipo))
                           .arg(presentes);
        // Placed at the counter's own column in the trailer.
        if (!mensagem.isEmpty())
            resultado.problemas.adiciona(m_linhaTrailer,
                                         m_colunaTrailer + 2 + (posicao - 1) * ArquivoEnvio::LarguraContador,
                                         QStringLiteral("CONTADOR_%1").arg(posicao), mensagem);
    }
}

// The file goes to the regulator under its name, which begins with the header's operator.
void Validador::nomeArquivo(const QString &caminho)
{
    if (m_linhaCabecalho == 0)
        return;
    const QString nome = QFileInfo(caminho).fileName();
    // The greedy first group leaves exactly the last 14 digits to the date; the extension matches
    // in any case.
    static const QRegularExpression padrao(QStringLiteral("^(.+)(\\d{14})\\.QEL$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch partes = padrao.match(nome);
    QString mensagem;
    // A name outside the pattern, or whose 14 digits are no real date and time such as day 32,
    // gets the pattern message.
    if (!partes.hasMatch() ||
        !QDateTime::fromString(partes.captured(2), QStringLiteral("ddMMyyyyHHmmss")).isValid())
        mensagem = QStringLiteral("o nome do arquivo \"%1\" não segue o padrão <operadora><ddmmaaaa><hhmmss>.QEL")
                       .arg(nome);
    else if (partes.captured(1).rightJustified(m_cdOper.size(), QLatin1Char('0')) != QLatin1String(m_cdOper))
        mensagem = QStringLiteral("a operadora %1 do cabeçalho difere da do nome do arquivo \"%2\"")
                       .arg(QString::fromLatin1(m_cdOper), nome);
    if (!mensagem.isEmpty())
        resultado.problemas.adiciona(m_linhaCabecalho, m_colunaCdOper, QStringLiteral("CD_OPER"), mensagem);
}

void Validador::fim(const QString &caminho)
{
    // End-of-order checks run first with the line count, then counters, then the name; their
    // problems follow all line problems in that order.
    m_ordem.fim(resultado.linhas);
    contadores();
    nomeArquivo(caminho);
}

} // namespace

ValidacaoArquivoEnvio::Resultado ValidacaoArquivoEnvio::Valida(const QString &caminho, const QSqlDatabase &dados,
                                                               const ProgressCallback &progresso)
{
    LeitorArquivoEnvio leitor(caminho);
    Validador validador(dados);
    LeitorArquivoEnvio::Linha linha;
    int percentual = -1;
    while (leitor.proxima(linha)) {
        if (linha.numero == 1 && leitor.marcaUtf8())
            validador.resultado.problemas.adiciona(
                1, 1, QString(), QStringLiteral("o arquivo começa com a marca UTF-8 (BOM); deve estar em Windows-1252"));
        validador.linha(linha);
        if (progresso && linha.numero % LinhasPorProgresso == 0 && leitor.percentual() != percentual) {
            percentual = leitor.percentual();
            progresso(percentual);
        }
    }
    validador.fim(caminho);
    // 100 is sent at the end even when the throttle skipped the last steps.
    reportProgress(progresso, 100);
    return std::move(validador.resultado);
}
