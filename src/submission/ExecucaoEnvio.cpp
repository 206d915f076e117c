/*
 * Runs one check pass over the working list and, in send mode, also writes the send file, all
 * inside a transaction that TransacaoExecucao undoes unless the run confirms it. ExecutarCritica
 * resets the per-run state, checks the establishments first, then takes each row through
 * criticaLinha, which runs CriticaPlano's checks in a fixed order and records each plan's
 * consistency in TB_PLANOS and in the list. In the first check, para decides when a failed plan
 * stops early. After the rows, verificaDesdobramentos and marcaRegistrosInconsistentes spread a
 * failure to its registration, and geraArquivo writes only the plans PlanoPodeSerEnviado accepts.
 */
#include "ExecucaoEnvio.h"

#include <QDir>
#include <QFileInfo>

#include "data/TDmConexao.h"
#include "data/TOperadora.h"
#include "platform/Relogio.h"
#include "submission/ArquivoEnvio.h"
#include "submission/CriticaPlano.h"
#include "submission/TDmExportacao.h"

namespace {

// Undoes the run's writes unless it reached its end.
class TransacaoExecucao {
public:
    // The transaction opens as soon as the object exists.
    explicit TransacaoExecucao(TDmConexao &conexao) : m_conexao(conexao) { m_conexao.IniciaTransacao(); }
    ~TransacaoExecucao()
    {
        // Any exit that leaves the connection inside its transaction, an exception included,
        // undoes the run's writes.
        if (m_conexao.EmTransacao())
            m_conexao.DesfazTransacao();
    }
    void confirma() { m_conexao.ConfirmaTransacao(); }

private:
    TDmConexao &m_conexao;
};

} // namespace

ExecucaoEnvio::ExecucaoEnvio(TDmConexao &conexao, const TOperadora &operadora, TDmPlano &plano,
                             TdmInfoPlano &infoPlano, TDmExportacao &exportacao, ListaEnvio &lista)
    : m_conexao(conexao), m_operadora(operadora), m_plano(plano), m_infoPlano(infoPlano),
      m_exportacao(exportacao), m_lista(lista)
{
}

ExecucaoEnvio::~ExecucaoEnvio() = default;

ExecucaoEnvio::Resultado ExecucaoEnvio::ExecutarCritica(Modo modo, int linhaInicial)
{
    // Every per-run collection is cleared, so one object can run several passes.
    m_modo = modo;
    m_feitos = 0;
    m_planosValidos.clear();
    m_desdobramentosInconsistentes.clear();
    m_excluidos.clear();
    m_planosConsistentes.clear();
    m_exportacao.LimpaErros();
    Resultado resultado;

    std::unique_ptr<ArquivoEnvio> arquivo;
    // Only a send creates a file: it goes in the application directory, named from the operator
    // code and the current time.
    if (modo == Modo::Envio) {
        resultado.arquivo =
            QDir(m_conexao.DiretorioAplicacao())
                .filePath(ArquivoEnvio::NomeArquivo(m_operadora.CodigoOperadora(), Relogio::agora()));
        arquivo = std::make_unique<ArquivoEnvio>(m_conexao, resultado.arquivo);
    }

    TransacaoExecucao transacao(m_conexao);
    const QSqlDatabase db = m_conexao.ADOConnection();
    // Prepared once per run; the column names are read once so planoDaLinha can key each value by
    // its column.
    m_qryPlano.emplace(db, QStringLiteral("SELECT * FROM TB_PLANOS WHERE SEQ_PLANO = ?"));
    m_colunasPlano.clear();
    for (int c = 0; c < m_qryPlano->columnCount(); ++c)
        m_colunasPlano << m_qryPlano->columnName(c);
    m_qryConsistencia.emplace(db,
                              QStringLiteral("UPDATE TB_PLANOS SET LG_CONSISTENTE = ? WHERE SEQ_PLANO = ?"));
    CriticaPlano critica(m_conexao, m_operadora, m_exportacao, m_plano, m_infoPlano);
    critica.IniciaExecucao();

    if (modo == Modo::PrimeiraCritica && m_progresso)
        m_progresso(0, m_lista.tamanho());
    // Every mode: a plan the check finds consistent is one the send takes.
    status(QStringLiteral("Criticando estabelecimentos de Saúde"));
    // Establishments are checked before any plan, because CriticaRede files their errors under the
    // plans that link them.
    m_excluidos = critica.CriticaEstabelecimentos();
    if (modo == Modo::Envio) {
        // A send checks the checked rows for adaptation here, all at once. The other modes do it
        // row by row in criticaLinha.
        arquivo->DefineExcluidos(QSet<int>(m_excluidos.keyBegin(), m_excluidos.keyEnd()));
        status(QStringLiteral("Criticando planos não adequados"));
        for (int i = 0; i < m_lista.tamanho(); ++i) {
            const PlanoLista &linha = m_lista.linhas().at(i);
            if (linha.Checado)
                critica.VerificaNaoAdequado(linha.Seq_Plano, linha.nm_plano, linha.NR_REG_PLANO);
        }
    } else {
        status(QStringLiteral("Criticando planos não adequados"));
    }

    // Checking a single plan starts at linhaInicial and stops at the first row with another
    // registration. For rows A, A, B starting at 0, only the two A rows are checked.
    const int inicio = modo == Modo::CriticaPlano ? linhaInicial : 0;
    const QString registroInicial =
        inicio < m_lista.tamanho() ? m_lista.linhas().at(inicio).NR_REG_PLANO : QString();
    for (int i = inicio; i < m_lista.tamanho(); ++i) {
        if (modo == Modo::CriticaPlano && m_lista.linhas().at(i).NR_REG_PLANO != registroInicial)
            break;
        // Unselected rows are skipped but still count toward progress.
        if (modo == Modo::Envio && !m_lista.Selecionado(i)) {
            avanca();
            continue;
        }
        criticaLinha(i, critica);
    }

    status(QStringLiteral("Verificando desdobramentos"));
    verificaDesdobramentos();
    // A send does not mark registrations here; PlanoPodeSerEnviado applies m_registrosInvalidos
    // instead.
    if (modo != Modo::Envio)
        marcaRegistrosInconsistentes(inicio);
    if (arquivo)
        geraArquivo(*arquivo, resultado);
    // Reached only when nothing above threw, so the writes stay only for a completed run.
    transacao.confirma();

    status(QString());
    if (modo == Modo::PrimeiraCritica && m_progresso)
        m_progresso(m_lista.tamanho(), m_lista.tamanho());
    // Counts every error listed in the run, the pseudo-plans' included.
    resultado.erros = int(m_exportacao.cdsErrosCarga().size());
    return resultado;
}

void ExecucaoEnvio::criticaLinha(int indice, CriticaPlano &critica)
{
    // A copy, so the writes gravaConsistencia makes to the list's row leave it unchanged.
    const PlanoLista linha = m_lista.linhas().at(indice);
    bool valido = true;
    if (m_modo != Modo::Envio) {
        status(QStringLiteral("Criticando planos não adequados"));
        // A plan not yet adapted is invalid, but outside the first check its other checks still
        // run.
        if (critica.VerificaNaoAdequado(linha.Seq_Plano, linha.nm_plano, linha.NR_REG_PLANO))
            valido = false;
        if (para(indice, valido))
            return;
    }

    status(QStringLiteral("Carregando dados do plano"));
    const QVariantMap plano = planoDaLinha(indice);
    const ContextoPlano contexto = critica.CarregaContexto(plano);
    if (para(indice, valido))
        return;

    status(QStringLiteral("Criticando lotes"));
    // The check runs before && valido, so it runs even after an earlier failure and all errors get
    // listed; swapping the operands would skip it.
    valido = critica.CriticaBasica(contexto) && valido;
    if (para(indice, valido))
        return;

    status(QStringLiteral("Criticando informações do plano"));
    // Information and area are checked only for plans not flagged as descontos, transferred or
    // cancelled, or not adapted; a registered plan also needs RegraLote.
    if (!contexto.descontos && !contexto.transferidoOuCancelado && !contexto.naoAdequado &&
        (!contexto.principal || critica.RegraLote(contexto))) {
        status(QStringLiteral("Criticando plano"));
        valido = critica.CriticaInformacoes(contexto) && valido;
        if (para(indice, valido))
            return;
        status(QStringLiteral("Criticando área de atuação"));
        valido = critica.CriticaAreaAtuacao(contexto) && valido;
        if (para(indice, valido))
            return;
    }

    status(QStringLiteral("Criticando notas técnicas vinculadas"));
    if (contexto.notaTecnicaObrigatoria)
        valido = critica.CriticaNotasTecnicas(contexto) && valido;
    if (para(indice, valido))
        return;

    status(QStringLiteral("Criticando rede credenciada"));
    bool redeValida = true;
    // The network verdict is kept apart, so the para below can stop a plan only for the earlier
    // failures. The area check still runs after a network failure, and the two verdicts join at
    // valido.
    if (contexto.verificaRede)
        redeValida = critica.CriticaRede(contexto, m_excluidos);
    if (para(indice, valido))
        return;

    status(QStringLiteral("Criticando área de atuação"));
    if (contexto.verificaRedeArea)
        redeValida = critica.CriticaRedeArea(contexto) && redeValida;
    valido = valido && redeValida;
    if (para(indice, valido))
        return;

    status(QStringLiteral("Verificando se plano precisa adequação"));
    // Adequacy applies only to registered plans that are not flagged as descontos.
    if (!contexto.descontos && contexto.principal)
        valido = critica.CriticaAdequacao(contexto) && valido;
    if (para(indice, valido))
        return;

    status(QStringLiteral("Gravando dados do plano"));
    // Reached only when para never stopped the plan, so this records its final verdict.
    gravaConsistencia(indice, valido);
    if (valido)
        m_planosConsistentes.insert(linha.Seq_Plano, contexto.planoDoErro());
    const QString situacao = plano.value(QStringLiteral("TP_SITUACAO")).toString().trimmed().toUpper();
    // Being sendable also requires a situation other than C or T, even when the checks passed.
    m_planosValidos.insert(linha.Seq_Plano,
                           {linha.Seq_Plano, linha.NR_REG_PLANO, linha.SeqDesdobramento,
                            valido && situacao != QLatin1String("C") && situacao != QLatin1String("T")});
    avanca();
}

// In the first check a failed plan is marked and the run moves on to the next row; the other
// modes run every check of the plan, so that all its errors are listed.
bool ExecucaoEnvio::para(int indice, bool valido)
{
    // Only a failed plan in the first check stops. It is then marked inconsistent, and a split is
    // also remembered for verificaDesdobramentos.
    if (valido || m_modo != Modo::PrimeiraCritica)
        return false;
    gravaConsistencia(indice, false);
    if (!m_lista.linhas().at(indice).principal())
        m_desdobramentosInconsistentes.append(indice);
    avanca();
    return true;
}

void ExecucaoEnvio::gravaConsistencia(int indice, bool valido)
{
    // The verdict goes both to the list's row and to TB_PLANOS.
    PlanoLista &linha = m_lista.linha(indice);
    linha.lg_Consistente = valido ? QStringLiteral("S") : QStringLiteral("N");
    m_qryConsistencia->exec({linha.lg_Consistente, linha.Seq_Plano});
    m_qryConsistencia->next();
}

void ExecucaoEnvio::verificaDesdobramentos()
{
    for (const int indice : std::as_const(m_desdobramentosInconsistentes)) {
        gravaConsistencia(indice, false);
        if (m_modo == Modo::Envio)
            m_planosValidos[m_lista.linhas().at(indice).Seq_Plano].valido = false;
    }
    // Each registration that holds a plan not fit to send, trimmed so that the comparisons ignore
    // padding.
    m_registrosInvalidos.clear();
    for (const TPlanoValido &plano : std::as_const(m_planosValidos)) {
        if (!plano.valido)
            m_registrosInvalidos.insert(plano.NR_REG_PLANO.trimmed());
    }
}

// The send takes a registration whole or not at all: a plan whose registration holds an
// inconsistent plan is not consistent either.
void ExecucaoEnvio::marcaRegistrosInconsistentes(int inicio)
{
    const QList<PlanoLista> &linhas = m_lista.linhas();
    int fim = inicio;
    // The first check spans the whole list from inicio; the other modes take only the rows sharing
    // the starting row's registration.
    while (fim < linhas.size() &&
           (m_modo == Modo::PrimeiraCritica || linhas.at(fim).NR_REG_PLANO == linhas.at(inicio).NR_REG_PLANO))
        ++fim;
    QSet<QString> inconsistentes;
    // Two passes: first collect the registrations holding an inconsistent row, then mark those
    // registrations' consistent rows. For rows A1 consistent and A2 inconsistent, A1 turns N and
    // gets the error.
    for (int i = inicio; i < fim; ++i) {
        if (!linhas.at(i).consistente())
            inconsistentes.insert(linhas.at(i).NR_REG_PLANO.trimmed());
    }
    for (int i = inicio; i < fim; ++i) {
        if (!linhas.at(i).consistente() || !inconsistentes.contains(linhas.at(i).NR_REG_PLANO.trimmed()))
            continue;
        const int seqPlano = linhas.at(i).Seq_Plano;
        gravaConsistencia(i, false);
        m_exportacao.RegistrarErro(
            QStringLiteral("Registro do Plano"),
            QStringLiteral(
                "O plano só pode ser enviado com os demais planos do mesmo registro, e um deles está "
                "inconsistente."),
            m_planosConsistentes.value(seqPlano));
    }
}

void ExecucaoEnvio::geraArquivo(ArquivoEnvio &arquivo, Resultado &resultado)
{
    status(QStringLiteral("Gerando arquivo de envio"));
    bool primeiroPlano = true;
    DirectQuery livreEscolha = m_exportacao.ConsultaLivreEscolha();
    for (int i = 0; i < m_lista.tamanho(); ++i) {
        const PlanoLista &linha = m_lista.linhas().at(i);
        // A plan is written only when it is selected and PlanoPodeSerEnviado accepts it.
        if (!m_lista.Selecionado(i) || !PlanoPodeSerEnviado(linha.Seq_Plano, linha.NR_REG_PLANO))
            continue;
        // The marker is N when the registration has free choice, S otherwise.
        const QString marcadorRede = TDmExportacao::PlanoPossuiLivreEscolha(livreEscolha, linha.NR_REG_PLANO)
                                         ? QStringLiteral("N")
                                         : QStringLiteral("S");
        arquivo.GerarRegistrosPlano(linha.Seq_Plano, linha.NR_REG_PLANO, linha.principal(), marcadorRede,
                                    primeiroPlano);
        resultado.envios.append({linha.Seq_Plano, linha.nm_plano.trimmed(),
                                 QFileInfo(resultado.arquivo).fileName(), linha.NR_REG_PLANO,
                                 linha.CdStatusEnvio, linha.SeqDesdobramento});
    }
    status(QStringLiteral("Enviando dados"));
    // With no plan written the file is discarded and the path cleared, so the caller sees that no
    // file was made.
    if (resultado.envios.isEmpty()) {
        arquivo.Descarta();
        resultado.arquivo.clear();
    } else {
        arquivo.FinalizaComTrailer();
    }
}

bool ExecucaoEnvio::PlanoPodeSerEnviado(int seqPlano, const QString &nrRegPlano) const
{
    const auto proprio = m_planosValidos.constFind(seqPlano);
    // A plan this run never judged has no entry and is not sent.
    if (proprio == m_planosValidos.constEnd() || !proprio->valido)
        return false;
    return !m_registrosInvalidos.contains(nrRegPlano.trimmed());
}

QVariantMap ExecucaoEnvio::planoDaLinha(int indice)
{
    m_qryPlano->exec({m_lista.linhas().at(indice).Seq_Plano});
    QVariantMap plano;
    // A plan with no row gives an empty map.
    if (m_qryPlano->next()) {
        for (int c = 0; c < m_colunasPlano.size(); ++c)
            plano.insert(m_colunasPlano.at(c), m_qryPlano->value(c));
    }
    m_qryPlano->finish();
    return plano;
}

void ExecucaoEnvio::status(const QString &texto) const
{
    if (m_status)
        m_status(texto);
}

void ExecucaoEnvio::avanca()
{
    ++m_feitos;
    // Progress is reported only during the first check.
    if (m_modo == Modo::PrimeiraCritica && m_progresso)
        m_progresso(m_feitos, m_lista.tamanho());
}
