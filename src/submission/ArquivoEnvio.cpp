/*
 * Builds a submission file record by record. The constructor prepares every per-plan statement and
 * opens the save file, GerarRegistrosPlano runs those statements for each plan, and
 * escreveRegistros appends the rows to a buffer, counts them by position and flushes the buffer in
 * blocks. FinalizaComTrailer or Descarta ends the run, and every failed write throws QelmError
 * through falhaGravacao.
 */
#include "ArquivoEnvio.h"

#include <charconv>

#include <QDir>

#include "BuildVersion.h"
#include "data/TDmConexao.h"
#include "platform/DiskFailure.h"
#include "platform/FileOps.h"
#include "platform/QelmError.h"

namespace {

constexpr int PosicaoEstabelecimentos = 1;
constexpr int PosicaoRede = 7;
constexpr int ColunaIdEstabelecimento = 1; // right after TIPO_REGISTRO
// Lines build up in memory until at least this many bytes are pending, so the file gets few large
// writes.
constexpr qsizetype TamanhoBloco = 64 * 1024;

int idEstabelecimento(const DirectQuery &query)
{
    // A null or non-numeric column gives 0, because from_chars leaves id untouched when it fails.
    const std::optional<std::string_view> texto = query.text(ColunaIdEstabelecimento);
    int id = 0;
    if (texto)
        std::from_chars(texto->data(), texto->data() + texto->size(), id);
    return id;
}

QString doisDigitos(int numero)
{
    // Pads to two digits, so 2 becomes "02"; a value of 100 or more keeps all three digits, which
    // lengthens the version string.
    return QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
}

} // namespace

ArquivoEnvio::ArquivoEnvio(TDmConexao &conexao, const QString &caminho)
    : m_db(conexao.ADOConnection()), m_caminho(caminho), m_arquivo(caminho)
{
    for (const RegistroEnvio &registro : RegistroEnvio::DoPlano())
        m_consultasPlano.push_back({registro, DirectQuery(m_db, registro.sql())});
    if (!m_arquivo.open(QIODevice::WriteOnly))
        falhaGravacao();
}

QString ArquivoEnvio::NomeArquivo(const QString &cdOper, const QDateTime &inicio)
{
    // The code becomes part of a path, so it is refused before any name is formed.
    if (!FileOps::isPlainFileName(cdOper))
        throw QelmError(
            QStringLiteral("O código da operadora \"%1\" não pode formar o nome de um arquivo.").arg(cdOper));
    return cdOper + inicio.toString(QStringLiteral("ddMMyyyyHHmmss")) + QStringLiteral(".QEL");
}

QString ArquivoEnvio::VersaoAplicativo()
{
    return doisDigitos(BuildVersion::major) + doisDigitos(BuildVersion::minor) +
           doisDigitos(BuildVersion::release);
}

void ArquivoEnvio::DefineExcluidos(const QSet<int> &idsEstabelecimento)
{
    m_excluidos = idsEstabelecimento;
}

void ArquivoEnvio::GerarRegistrosPlano(int seqPlano, const QString &nrRegPlano, bool principal,
                                       const QString &marcadorRede, bool &primeiroPlano)
{
    // The header and establishment records go out once per file, before the first plan's records,
    // from statements built only for that one run.
    if (primeiroPlano) {
        primeiroPlano = false;
        for (const RegistroEnvio &registro :
             {RegistroEnvio::Cabecalho(VersaoAplicativo()), RegistroEnvio::Estabelecimentos()}) {
            DirectQuery query(m_db, registro.sql());
            query.exec({});
            escreveRegistros(registro, query);
        }
    }
    const bool comRede = principal && marcadorRede == QLatin1String("N");
    for (Consulta &consulta : m_consultasPlano) {
        if (consulta.registro.posicao() == PosicaoRede && !comRede)
            continue;
        // The prepared statement is bound again with this plan's parameters; escreveRegistros
        // finishes it so that it can run for the next plan.
        consulta.query.exec(consulta.registro.parametros(seqPlano, nrRegPlano));
        escreveRegistros(consulta.registro, consulta.query);
    }
}

void ArquivoEnvio::FinalizaComTrailer()
{
    m_pendente.append("99");
    // Position 0 is counted but left out of the trailer; a count of 3 is written as "0000003".
    for (int posicao = 1; posicao < Posicoes; ++posicao)
        m_pendente.append(QByteArray::number(m_contadores.at(posicao)).rightJustified(LarguraContador, '0'));
    m_pendente.append("\r\n");
    fecha();
}

void ArquivoEnvio::Descarta()
{
    // cancelWriting makes the following commit discard the temporary file instead of replacing the
    // target.
    m_arquivo.cancelWriting();
    m_arquivo.commit();
    m_consultasPlano.clear();
}

void ArquivoEnvio::escreveRegistros(const RegistroEnvio &registro, DirectQuery &query)
{
    while (query.next()) {
        // Excluded establishments are skipped before counting, so the trailer agrees with the
        // lines written.
        if (registro.posicao() == PosicaoEstabelecimentos && m_excluidos.contains(idEstabelecimento(query)))
            continue;
        registro.MontarLinha(query, m_pendente);
        m_pendente.append("\r\n");
        ++m_contadores.at(registro.posicao());
        if (m_pendente.size() >= TamanhoBloco)
            descarrega();
    }
    // Releases the statement's read of the database until the next plan.
    query.finish();
}

void ArquivoEnvio::descarrega()
{
    // A short write is treated as a failure, just like an error.
    if (m_arquivo.write(m_pendente) != m_pendente.size())
        falhaGravacao();
    m_pendente.resize(0);
}

void ArquivoEnvio::fecha()
{
    descarrega();
    // Only after the last flush succeeds does commit put the file under its name.
    if (!m_arquivo.commit())
        falhaGravacao();
    m_consultasPlano.clear();
}

void ArquivoEnvio::falhaGravacao() const
{
    throw QelmError(QStringLiteral("Erro de entrada/saída ao gravar o arquivo %1: %2")
                        .arg(QDir::toNativeSeparators(m_caminho),
                             DiskFailure::writeFailure(m_caminho, m_arquivo.errorString())));
}
