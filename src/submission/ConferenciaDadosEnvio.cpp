/*
 * Checks lines already split into fields against the database. confere picks the kind by address:
 * plan lines ("01") go to conferePlano, establishment lines ("21") to an existence look-up, and
 * every other kind passes unchecked. Each problem carries the line number and the column where its
 * field starts. Field indices are resolved once in the constructor, so the work per line is
 * slicing plus one query.
 */
#include "ConferenciaDadosEnvio.h"

#include <QStringList>

#include "platform/Cp1252.h"
#include "submission/ProblemasArquivo.h"

namespace {

using Trecho = LeiauteArquivoEnvio::Trecho;

// Compared in this order; the statement reads them first, then the send status.
const QStringList CamposComparados = {QStringLiteral("NR_REG_PLANO"), QStringLiteral("NM_PLANO"),
                                      QStringLiteral("CD_SITUACAO"), QStringLiteral("TP_SITUACAO")};
constexpr int StatusEnviado = 1;
constexpr qsizetype DigitosMaximos = 18; // more do not fit a 64-bit key and name no row

// The number a field of digits holds; -1 when it holds none the data file can have.
qint64 chave(QByteArrayView digitos)
{
    // Empty, over-long or non-digit fields give -1, which both callers treat as a row that does
    // not exist: "0042" gives 42, "4 2" gives -1.
    if (digitos.isEmpty() || digitos.size() > DigitosMaximos)
        return -1;
    qint64 valor = 0;
    for (const char c : digitos) {
        if (c < '0' || c > '9')
            return -1;
        valor = valor * 10 + (c - '0');
    }
    return valor;
}

QByteArrayView valor(QByteArrayView linha, const Trecho &trecho)
{
    // The field's bytes as they stand, padding included, with nothing trimmed.
    return linha.sliced(trecho.inicio, trecho.tamanho);
}

} // namespace

ConferenciaDadosEnvio::ConferenciaDadosEnvio(const QSqlDatabase &db, const LeiauteArquivoEnvio &leiaute)
    : m_plano(leiaute.registro("01")), m_estabelecimento(leiaute.registro("21")),
      m_campoEstabelecimento(m_estabelecimento->indice(QStringLiteral("ID_ESTB_SAUD"))),
      m_consultaPlano(db, QStringLiteral("SELECT ") + CamposComparados.join(QStringLiteral(", ")) +
                              QStringLiteral(", CD_STATUS_ENVIO FROM TB_Planos WHERE SEQ_PLANO = ?")),
      m_consultaEstabelecimento(db, QStringLiteral("SELECT 1 FROM TB_Estab_Saude WHERE ID_ESTB_SAUD = ?"))
{
    // Indices follow the order of CamposComparados, which is also the statement's column order, so
    // column i pairs with field m_camposComparados[i].
    for (const QString &nome : CamposComparados)
        m_camposComparados.push_back(m_plano->indice(nome));
}

void ConferenciaDadosEnvio::confere(const LeiauteArquivoEnvio::Registro &registro, QByteArrayView linha,
                                    const std::vector<Trecho> &trechos, qint64 numero, int primeiraColuna,
                                    ProblemasArquivo &problemas)
{
    // Kinds are matched by address, so the layout must hand back the same record objects the
    // constructor stored.
    if (&registro == m_plano) {
        conferePlano(linha, trechos, numero, primeiraColuna, problemas);
        return;
    }
    if (&registro != m_estabelecimento)
        return;
    const Trecho &trecho = trechos.at(std::size_t(m_campoEstabelecimento));
    const qint64 id = chave(valor(linha, trecho));
    bool existe = false;
    // A field that is not a valid key counts as a missing establishment, with no query run.
    if (id >= 0) {
        m_consultaEstabelecimento.exec({id});
        existe = m_consultaEstabelecimento.next();
        m_consultaEstabelecimento.finish();
    }
    if (!existe)
        problemas.adiciona(numero, primeiraColuna + int(trecho.inicio), QStringLiteral("ID_ESTB_SAUD"),
                           QStringLiteral("o estabelecimento %1 não existe no arquivo de dados")
                               .arg(QString::fromLatin1(valor(linha, trecho))));
}

void ConferenciaDadosEnvio::conferePlano(QByteArrayView linha, const std::vector<Trecho> &trechos,
                                         qint64 numero, int primeiraColuna, ProblemasArquivo &problemas)
{
    const Trecho &trechoSeq = trechos.at(std::size_t(m_plano->campoSeqPlano));
    const QString seqPlano = QString::fromLatin1(valor(linha, trechoSeq));
    const int colunaSeq = primeiraColuna + int(trechoSeq.inicio);
    const qint64 seq = chave(valor(linha, trechoSeq));
    // A sequence that cannot be a key gets the same message as one with no row.
    if (seq < 0) {
        problemas.adiciona(numero, colunaSeq, QStringLiteral("SEQ_PLANO"),
                           QStringLiteral("o plano %1 não existe no arquivo de dados").arg(seqPlano));
        return;
    }
    m_consultaPlano.exec({seq});
    if (!m_consultaPlano.next()) {
        m_consultaPlano.finish();
        problemas.adiciona(numero, colunaSeq, QStringLiteral("SEQ_PLANO"),
                           QStringLiteral("o plano %1 não existe no arquivo de dados").arg(seqPlano));
        return;
    }
    // The status is the column right after the compared fields, index 4; a plan already sent is
    // reported, and its fields are still compared.
    const std::optional<std::string_view> status = m_consultaPlano.text(int(CamposComparados.size()));
    if (status && chave(QByteArrayView(status->data(), qsizetype(status->size()))) == StatusEnviado)
        problemas.adiciona(numero, colunaSeq, QStringLiteral("SEQ_PLANO"),
                           QStringLiteral("o plano %1 já foi enviado à KDV").arg(seqPlano));
    // The data file's value written as the writer writes it, to compare byte for byte.
    QByteArray esperado;
    for (std::size_t i = 0; i < m_camposComparados.size(); ++i) {
        const int indice = m_camposComparados.at(i);
        const RegistroEnvio::Campo &campo = m_plano->campos.at(indice);
        esperado.resize(0);
        // The expected bytes come from the same field writer the submission file uses, so padding
        // and encoding match and a plain byte comparison is enough.
        RegistroEnvio::AcrescentaCampo(esperado, m_consultaPlano.text(int(i)), campo);
        const Trecho &trecho = trechos.at(std::size_t(indice));
        if (valor(linha, trecho) != QByteArrayView(esperado))
            problemas.adiciona(numero, primeiraColuna + int(trecho.inicio), campo.nome(),
                               QStringLiteral("difere do arquivo de dados, que tem \"%1\"")
                                   .arg(Cp1252::decode(esperado).trimmed()));
    }
    // Runs only on the path where a row was found; the early returns above finish the statement
    // themselves or never ran it.
    m_consultaPlano.finish();
}
