/*
 * Checks each line's kind against the position of the last accepted line and notes misplaced lines
 * in ProblemasArquivo. Rejected lines leave the state untouched, so checking resumes from the last
 * line that was in its place. Some notes are given once, such as lines before the header or after
 * the trailer. fim, called after the last line, reports what the file as a whole lacks.
 */
#include "OrdemRegistrosEnvio.h"

#include "submission/ProblemasArquivo.h"

namespace {

constexpr int PosicaoCabecalho = 0;
constexpr int PosicaoEstabelecimentos = 1;
constexpr int PosicaoPlano = 5;

const QString CampoTipo = QStringLiteral("TIPO_REGISTRO");

} // namespace

bool OrdemRegistrosEnvio::aceita(qint64 linha, int coluna, const QByteArray &tipo, int posicao)
{
    if (fechado()) {
        // One note is enough: whatever follows the trailer is not part of the file.
        if (!m_avisouAposTrailer)
            m_problemas.adiciona(linha, coluna, CampoTipo,
                                 QStringLiteral("linha depois do registro de fechamento \"99\""));
        m_avisouAposTrailer = true;
        return false;
    }
    // Before a header every other kind is rejected and noted only once; a trailer here still
    // closes the file, so later lines are reported as coming after it.
    if (!temCabecalho() && posicao != PosicaoCabecalho) {
        if (!m_avisouSemCabecalho)
            m_problemas.adiciona(linha, coluna, CampoTipo,
                                 QStringLiteral("registro \"%1\" antes do cabeçalho \"00\"")
                                     .arg(QString::fromLatin1(tipo)));
        m_avisouSemCabecalho = true;
        if (posicao == Trailer)
            m_linhaTrailer = linha;
        return false;
    }

    bool emOrdem = false;
    // The trailer is always in order; the header only once; establishments only after the header
    // or other establishments; a plan at any point after the header; any other kind only after a
    // plan and never at a lower position than the last line, e.g. 6 after 8 is rejected.
    if (posicao == Trailer)
        emOrdem = true;
    else if (posicao == PosicaoCabecalho)
        emOrdem = !temCabecalho();
    else if (posicao == PosicaoEstabelecimentos)
        emOrdem = m_ultimaPosicao <= PosicaoEstabelecimentos;
    else if (posicao == PosicaoPlano)
        emOrdem = true;
    else
        emOrdem = m_ultimaPosicao >= PosicaoPlano && m_ultimaPosicao <= posicao;
    if (!emOrdem) {
        m_problemas.adiciona(linha, coluna, CampoTipo,
                             QStringLiteral("registro \"%1\" fora de ordem, depois do registro \"%2\"")
                                 .arg(QString::fromLatin1(tipo), QString::fromLatin1(m_ultimoTipo)));
        return false;
    }
    if (posicao == Trailer) {
        m_linhaTrailer = linha;
        // The trailer is accepted even when the file has no plan, but that absence is noted.
        if (!m_temPlano)
            m_problemas.adiciona(linha, coluna, CampoTipo,
                                 QStringLiteral("o arquivo não tem nenhum plano (registro \"01\")"));
        return true;
    }
    m_temPlano = m_temPlano || posicao == PosicaoPlano;
    // A kind has one position: the copy is only made when the kind changes.
    if (posicao != m_ultimaPosicao)
        m_ultimoTipo = tipo;
    m_ultimaPosicao = posicao;
    return true;
}

void OrdemRegistrosEnvio::fim(qint64 linhas)
{
    if (linhas == 0) {
        // An empty file gets this single note and no others.
        m_problemas.adiciona(1, 1, QString(), QStringLiteral("arquivo vazio"));
        return;
    }
    if (!temCabecalho() && !m_avisouSemCabecalho)
        m_problemas.adiciona(1, 1, CampoTipo, QStringLiteral("falta o cabeçalho \"00\""));
    // The missing trailer is placed on the line after the last line.
    if (!fechado())
        m_problemas.adiciona(linhas + 1, 1, CampoTipo, QStringLiteral("falta o registro de fechamento \"99\""));
}
