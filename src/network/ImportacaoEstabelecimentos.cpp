/*
 * Runs the fixed-width establishment import and the button flow around it. Importa reads lines
 * with LeitorArquivoImportacao and checks each with CriticaLinhaEstabelecimento against code lists
 * loaded once per run. It looks up a matching establishment through GravacaoEstabImportado, writes
 * the accepted lines, commits every TamanhoLote writes, and reports progress as the read position
 * moves. Problems go to m_erros under each line's number, and counts and any failure go to
 * m_resultado, which Processa reads to choose its message and Desfecho.
 */
#include "ImportacaoEstabelecimentos.h"

#include <utility>

#include <QFileInfo>

#include "CriticaLinhaEstabelecimento.h"
#include "GravacaoEstabImportado.h"
#include "LeitorArquivoImportacao.h"
#include "LinhaEstabelecimento.h"
#include "common/MyMessageDlg.h"
#include "data/TDmConexao.h"
#include "data/TOperadora.h"
#include "platform/DiskFailure.h"
#include "platform/PtBr.h"
#include "platform/QelmError.h"
#include "platform/Relogio.h"

namespace {

QSet<int> codigos(TDmConexao &conexao, const QString &sql)
{
    // Takes the first column of each row as an int; a value that is not numeric becomes 0 through
    // toInt.
    QSet<int> lidos;
    QSqlQuery &consulta = conexao.AbreConsulta(sql);
    while (consulta.next())
        lidos.insert(consulta.value(0).toInt());
    consulta.finish();
    return lidos;
}

QString numero(qint64 valor)
{
    // Formats a count with no decimal places through PtBr's number formatting.
    return PtBr::formatNumber(double(valor), 0);
}

} // namespace

ImportacaoEstabelecimentos::ImportacaoEstabelecimentos(TDmConexao &conexao, TDmHospital &hospital,
                                                       const TOperadora &operadora)
    : m_conexao(conexao), m_hospital(hospital), m_operadora(operadora)
{
}

ImportacaoEstabelecimentos::Resultado ImportacaoEstabelecimentos::Importa(const QString &caminho)
{
    // Resetting here keeps a second run on the same object from carrying over the errors or counts
    // of the first.
    m_erros.Esvazia();
    m_resultado = Resultado();
    LeitorArquivoImportacao leitor(caminho);
    // The reader and these lists are built before IniciaTransacao. A file that cannot be opened,
    // or a list query that fails, therefore throws out of Importa with no transaction open.
    const CriticaLinhaEstabelecimento critica(
        {codigos(m_conexao, QStringLiteral("Select cd_classif_estab_Saude from TA_Classif_Estab_Saude ")),
         codigos(m_conexao, QStringLiteral("Select ID_MUNC From TB_MUNICIPIOS ")), m_operadora.CodigoOperadora(),
         Relogio::hoje()});
    GravacaoEstabImportado gravacao(m_conexao, m_hospital, m_operadora.CodigoOperadora());

    Resultado &r = m_resultado;
    // Starting at -1 makes the first line always report progress.
    int percentual = -1;
    int noLote = 0;
    // Counted as written only once their batch is committed: a batch a full disk undoes wrote nothing.
    qint64 inseridasNoLote = 0;
    qint64 atualizadasNoLote = 0;
    // Commits first and adds the batch's counts only after that, so a commit that throws leaves
    // those counts out of the result.
    const auto confirmaLote = [&] {
        m_conexao.ConfirmaTransacao();
        r.inseridas += std::exchange(inseridasNoLote, 0);
        r.atualizadas += std::exchange(atualizadasNoLote, 0);
        noLote = 0;
    };
    QString texto;
    m_conexao.IniciaTransacao();
    try {
        while (leitor.proxima(texto)) {
            ++r.lidas;
            // Blank lines count as read but not as informed, are neither checked nor written, and
            // still advance the progress.
            if (!LinhaEstabelecimento::emBranco(texto)) {
                ++r.informadas;
                LinhaEstabelecimento linha = LinhaEstabelecimento::le(texto);
                // Text that is not blank beyond the reader's line limit also marks the line's size
                // as invalid.
                linha.tamanhoInvalido = linha.tamanhoInvalido || leitor.restoNaoBranco();
                CriticaLinhaEstabelecimento::Resultado lida = critica.critica(linha);
                // Rejected lines are looked up too, so criticaEncontrado can add its errors for a
                // match. The lookup uses the checked values, not the raw text.
                const std::optional<Estabelecimento> encontrado =
                    gravacao.Localiza(lida.valores.documento, lida.valores.cnes);
                if (encontrado)
                    CriticaLinhaEstabelecimento::criticaEncontrado(lida, *encontrado);
                for (const CriticaLinhaEstabelecimento::Erro &erro : std::as_const(lida.erros))
                    m_erros.Adiciona(erro.campo, erro.mensagem, r.lidas);
                if (lida.recusada) {
                    ++r.recusadas;
                } else {
                    gravacao.Grava(lida.valores, encontrado ? std::optional<int>(encontrado->id) : std::nullopt);
                    ++(encontrado ? atualizadasNoLote : inseridasNoLote);
                    // Example: with TamanhoLote 5000, 12000 written lines are committed at 5000
                    // and at 10000, and the last 2000 are committed after the loop.
                    if (++noLote == TamanhoLote) {
                        confirmaLote();
                        m_conexao.IniciaTransacao();
                    }
                }
            }
            // Reported only when the integer percentage changes, not once per line.
            if (leitor.percentual() != percentual)
                reportProgress(m_progresso, percentual = leitor.percentual());
        }
        confirmaLote();
    } catch (const QelmError &erro) {
        // Read failures from the reader land here as well as write failures, and the run ends
        // early with the text recorded in falha.
        r.falha = DiskFailure::text(erro.text()).value_or(erro.text());
        // The failed line was undone alone; what came before it stays, unless its batch cannot be
        // committed either.
        try {
            // Commits the lines of the open batch; the failed line was already undone by Grava's
            // savepoint. If the commit throws, the batch is rolled back and its counts are never
            // added.
            confirmaLote();
        } catch (const QelmError &) {
            m_conexao.DesfazTransacao();
        }
    }
    return r;
}

ImportacaoEstabelecimentos::Desfecho ImportacaoEstabelecimentos::Processa(const QString &caminho)
{
    // A path that is only spaces counts as no file at all.
    if (caminho.trimmed().isEmpty()) {
        MyMessageDlg(QStringLiteral("Escolha o caminho e o arquivo antes de confirmar o processamento"),
                     Prompter::Kind::Information, Prompter::Ok);
        return Desfecho::SemArquivo;
    }
    if (!QFileInfo(caminho).isFile()) {
        MyMessageDlg(QStringLiteral("Arquivo de importação de dados informado não existe.\r\rInforme o arquivo "
                                    "corretamente por favor."),
                     Prompter::Kind::Error, Prompter::Ok);
        return Desfecho::ArquivoInexistente;
    }
    try {
        // Only failures raised before the transaction opens (an unreadable or non-text file, or
        // the code lists) reach this catch. Failures inside the loop are recorded in falha
        // instead.
        Importa(caminho);
    } catch (const QelmError &) {
        MyMessageDlg(QStringLiteral("Não foi possível importar o arquivo.\r\rVerifique se o arquivo não está "
                                    "corrompido ou sendo utilizado por outro usuário."),
                     Prompter::Kind::Error, Prompter::Ok);
        return Desfecho::NaoImportado;
    }
    // A non-empty falha means the run stopped partway, so no summary is shown even though
    // committed batches remain.
    if (!m_resultado.falha.isEmpty()) {
        MyMessageDlg(QStringLiteral("Ocorreu um erro crítico durante a importação dos Estabelecimentos de Saúde.\r"
                                    "A importação será finalizada."),
                     Prompter::Kind::Error, Prompter::Ok);
        return Desfecho::FalhaCritica;
    }
    const QString resumo = Resumo(m_resultado.gravadas(), m_resultado.informadas);
    // ComErros is returned whenever any line left an error, even if every informed line was
    // written.
    if (m_erros.TemErros()) {
        MyMessageDlg(QStringLiteral("Arquivo Processado com erro(s).\r\r") + resumo, Prompter::Kind::Warning,
                     Prompter::Ok);
        return Desfecho::ComErros;
    }
    MyMessageDlg(QStringLiteral("Arquivo Processado sem erros.\r\r") + resumo, Prompter::Kind::Information,
                 Prompter::Ok);
    return Desfecho::SemErros;
}

QString ImportacaoEstabelecimentos::Resumo(qint64 gravadas, qint64 informadas)
{
    // Example: 0 written gives the "none" text, even when 0 were informed; 10 of 10 gives the "all
    // 10" text; 7 of 10 gives the partial text with both numbers.
    if (gravadas == 0)
        return QStringLiteral("Nenhum Estabelecimento de Saúde foi importado.");
    if (gravadas == informadas)
        return QStringLiteral("Todos os ") + numero(gravadas) +
               QStringLiteral(" Estabelecimentos de Saúde foram importados.");
    return QStringLiteral("Foi(ram) importado(s) ") + numero(gravadas) +
           QStringLiteral(" Estabelecimento(s) de Saúde do(s) ") + numero(informadas) +
           QStringLiteral(" informado(s) no arquivo.");
}
