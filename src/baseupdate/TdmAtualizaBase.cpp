/*
 * Checks a received update package against the local data file and applies it, either by merging
 * its rows or by replacing the whole file, and tells the user each outcome. Inicia runs valida and
 * then atualiza. valida leaves the package open in m_ADOConnectionKDV for mesclaBase, and every
 * other path closes it. atualiza first copies the data file to the backup, so that restaura can
 * put it back when a merge or a replace throws. Progress steps and the busy flag go out through
 * callbacks that must be set on the object beforehand.
 */
#include "TdmAtualizaBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlQuery>

#include "baseupdate/MesclagemBase.h"
#include "common/CommonFunctions.h"
#include "common/MyMessageDlg.h"
#include "data/ReadOnlyDataFile.h"
#include "data/Schema.h"
#include "data/TDmConexao.h"
#include "data/TOperadora.h"
#include "platform/FileOps.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"

const QString TdmAtualizaBase::nomePacote = QStringLiteral("RequinfoKDV.mdb");
const QString TdmAtualizaBase::nomeCopiaSeguranca = QStringLiteral("Requinfo.bkp");

namespace {

const QString kArquivoInexistente =
    QStringLiteral("O arquivo de dados não existe no diretório especificado.");
const QString kVersaoSuperada = QStringLiteral(
    "O arquivo de dados não poderá ser utilizado para atualização, pois existe uma nova versão "
    "do mesmo disponível no site da KDV.");
// Shown by substituiBase when exclusivity or the copy over the data file fails; each "\r" starts a
// new line of the message.
const QString kSubstituicaoNegada = QStringLiteral(
    "NÃO É POSSÍVEL ATUALIZAR A BASE DE DADOS\r\rO arquivo de dados do sistema Qelm não está permitindo a "
    "sua "
    "atualização.\r\rVerifique se o mesmo não está sendo utilizado por outra aplicação, ou se você possui "
    "permissão para Substituir arquivos do sistema.");
const QString kConcluida = QStringLiteral(
    "Atualização concluída com sucesso!!\r\rATENÇÃO\rO sistema Qelm precisa ser reiniciado!\rApós clicar em "
    "\"OK\", o sistema será finalizado.\rPosteriormente você poderá utilizar o sistema normalmente.");
const QString kNaoRealizada = QStringLiteral(
    "Atualização não realizada!\r\rATENÇÃO\rA base de dados do sistema Qelm não foi atualizada.\r"
    "Corriga o problema, e retorne à aplicação posteriormente.");
// The translated error text is appended after this prefix.
const QString kFalha = QStringLiteral("Não foi possível realizar a atualização de base.\r\rErro: ");

// Returns the first row's first column as text, or an empty string when there is no row; finish()
// releases the query's results now rather than when the query object is destroyed.
QString primeiroValor(QSqlQuery &query)
{
    const QString valor = query.next() ? query.value(0).toString() : QString();
    query.finish();
    return valor;
}

// The copy is written beside the target and renamed over it, so a failed copy leaves the target as it was.
void copiaArquivo(const QString &origem, const QString &destino)
{
    // The temporary sits beside the target, so the final replace happens within one folder.
    const QString temporario = FileOps::siblingTempName(destino);
    try {
        QFile arquivo(origem);
        if (!arquivo.copy(temporario))
            throw QelmError(QStringLiteral("Não foi possível copiar o arquivo %1 para %2: %3")
                                .arg(QDir::toNativeSeparators(origem), QDir::toNativeSeparators(destino),
                                     arquivo.errorString()));
        // The data file must stay writable even when the package came read only.
        const QFile::Permissions permissoes =
            QFileInfo::exists(destino) ? QFile::permissions(destino) : QFile::permissions(origem);
        QFile::setPermissions(temporario, permissoes | QFile::WriteOwner);
        FileOps::syncToDisk(temporario);
        FileOps::replace(temporario, destino);
    } catch (...) {
        QFile::remove(temporario);
        throw;
    }
}

// Whether two files hold the same bytes, read side by side.
bool mesmoConteudo(const QString &umCaminho, const QString &outroCaminho)
{
    QFile um(umCaminho);
    QFile outro(outroCaminho);
    // A file that cannot be opened, or a size difference, counts as different before any byte is
    // read.
    if (!um.open(QIODevice::ReadOnly) || !outro.open(QIODevice::ReadOnly) || um.size() != outro.size())
        return false;
    // Files are compared in 1 MiB blocks, so a 3 MiB pair takes three reads of each; two empty
    // files are equal because the loop never runs.
    constexpr qint64 kBloco = 1 << 20;
    while (!um.atEnd()) {
        const QByteArray parte = um.read(kBloco);
        // An empty read before the end is a read failure and is treated as a difference.
        if (parte.isEmpty() || parte != outro.read(kBloco))
            return false;
    }
    return true;
}

} // namespace

TdmAtualizaBase::TdmAtualizaBase(TDmConexao &conexao, Modo modo) : m_conexao(conexao), m_modo(modo)
{
}

TdmAtualizaBase::~TdmAtualizaBase() = default;

// Example: the field "C:\pkg\" in quotes loses its quotes and becomes "C:/pkg/". It does not
// contain the package name, so it is taken as a folder, and if that folder holds "requinfokdv.MDB"
// the result is "C:/pkg/requinfokdv.MDB". Only one quote is stripped from each end, and a blank
// field gives an empty path.
QString TdmAtualizaBase::ResolveCaminhoPacote(const QString &campo)
{
    QString texto = campo.trimmed();
    if (texto.startsWith(QLatin1Char('"')))
        texto.remove(0, 1);
    if (texto.endsWith(QLatin1Char('"')))
        texto.chop(1);
    if (texto.isEmpty())
        return {};
    texto = QDir::fromNativeSeparators(texto);
    // A path that contains the package name in any case is taken as the file itself; whether it
    // exists is checked later, by valida.
    if (texto.toUpper().contains(nomePacote.toUpper()))
        return texto;
    // The field named a folder; the package may come with its name in another case.
    const QDir pasta(texto);
    const QStringList nomes = pasta.entryList({nomePacote}, QDir::Files);
    // The exact name wins over other case variants. With no match at all, the expected name is
    // still returned, and valida then reports the file as missing.
    return pasta.filePath(nomes.isEmpty() || nomes.contains(nomePacote) ? nomePacote : nomes.first());
}

QString TdmAtualizaBase::OperadoraRecebida() const
{
    // Formats the code read from the package, which stays empty until valida has read it.
    TOperadora recebida;
    recebida.SetCodigoOperadora(m_operadoraRecebida);
    return recebida.CodigoFormatado();
}

TdmAtualizaBase::Resultado TdmAtualizaBase::Inicia(const QString &campo)
{
    // Check failures arrive only as QelmError; the package is closed so its file is not held while
    // the user corrects the path.
    try {
        valida(campo);
    } catch (const QelmError &erro) {
        m_ADOConnectionKDV.reset();
        MyMessageDlg(TraduzErro(erro), Prompter::Kind::Error, Prompter::Ok);
        return Resultado::Interrompida;
    }
    return atualiza();
}

void TdmAtualizaBase::valida(const QString &campo)
{
    m_caminhoPacote = ResolveCaminhoPacote(campo);
    // Cleared first, so a failed check never reports the operator of an earlier package.
    m_operadoraRecebida.clear();
    if (!QFileInfo(m_caminhoPacote).isFile())
        throw QelmError(kArquivoInexistente);

    m_ADOConnectionKDV = std::make_unique<ReadOnlyDataFile>(m_caminhoPacote);
    if (!m_ADOConnectionKDV->hasTable(QStringLiteral("Operadoras")))
        throw QelmError(
            QStringLiteral("O arquivo %1 não é um pacote de atualização da KDV: não tem a tabela Operadoras.")
                .arg(QDir::toNativeSeparators(m_caminhoPacote)));
    // Only the first row of each Operadoras table is compared, and the package must carry the same
    // code as the local base.
    QSqlQuery recebida =
        SqlConnection::exec(m_ADOConnectionKDV->database(),
                            QStringLiteral("SELECT Operadoras.CD_OPER AS CD_OPER_Recebido FROM Operadoras"));
    m_operadoraRecebida = primeiroValor(recebida);
    const QString operadoraLocal = primeiroValor(
        m_conexao.AbreConsulta(QStringLiteral("SELECT Operadoras.CD_OPER AS CD_OPER FROM Operadoras")));
    if (m_operadoraRecebida != operadoraLocal)
        throw QelmError(QStringLiteral("Registro da KDV do arquivo recebido (") + OperadoraRecebida() +
                        QStringLiteral(") - difere do registro da operadora."));

    // The marker table is checked last, after the operator match, so a package for another
    // operator is reported as such even when it is also outdated.
    if (!m_ADOConnectionKDV->hasTable(Schema::markerTable))
        throw QelmError(kVersaoSuperada);
}

TdmAtualizaBase::Resultado TdmAtualizaBase::atualiza()
{
    // The guard clears the busy flag even when an exception other than QelmError leaves this
    // method; ocupado ignores the repeated false.
    const auto liberaIndicador = qScopeGuard([this] { ocupado(false); });
    ocupado(true);
    // Resets the total bar before the backup copy starts.
    passo(0);
    const QString dados = m_conexao.caminhoArquivoDados();
    bool copiaFeita = false;
    try {
        // The backup is made in both modes before anything changes; copiaFeita records that this
        // run's backup exists.
        copiaArquivo(dados, caminhoCopiaSeguranca());
        copiaFeita = true;
        const Resultado resultado = m_modo == Modo::Mesclagem ? mesclaBase() : substituiBase();
        // Cleared before the dialog, so the wait cursor is not shown over the message.
        ocupado(false);
        MyMessageDlg(resultado == Resultado::Realizada ? kConcluida : kNaoRealizada,
                     Prompter::Kind::Information, Prompter::Ok);
        return resultado;
    } catch (const QelmError &erro) {
        // A merge that never started, or that its own rollback undid, leaves the file as it was:
        // copying the backup over it and reconnecting would only rewrite it.
        if (m_modo == Modo::Mesclagem && (!copiaFeita || mesmoConteudo(dados, caminhoCopiaSeguranca())))
            m_ADOConnectionKDV.reset();
        else
            restaura(copiaFeita);
        ocupado(false);
        MyMessageDlg(kFalha + TraduzErro(erro), Prompter::Kind::Error, Prompter::Ok);
        return Resultado::Desfeita;
    }
}

TdmAtualizaBase::Resultado TdmAtualizaBase::mesclaBase()
{
    {
        // Its statements on the package go before the package's connection does.
        MesclagemBase mesclagem(m_ADOConnectionKDV->database(), m_conexao.ADOConnection());
        // Zero reports from the merge are dropped, so the total bar does not fall back to zero
        // once steps have started.
        mesclagem.DefineBarraProgresso([this](int feito) {
            if (feito > 0)
                passo(feito);
        });
        mesclagem.DefineProgressoLinhas(m_linhas);
        // The per-table counts are kept for Contagem; a throw leaves the previous value in place.
        m_contagem = mesclagem.Executa();
    }
    // The package is closed only after the merge object's scope has ended, which the comment above
    // requires.
    m_ADOConnectionKDV.reset();
    return Resultado::Realizada;
}

TdmAtualizaBase::Resultado TdmAtualizaBase::substituiBase()
{
    // Step 1 marks the start; on success the bar jumps straight to totalPassos, with no steps
    // between.
    passo(1);
    // Neither file may be held open while the data file is replaced.
    m_ADOConnectionKDV.reset();
    m_conexao.desconecta();
    try {
        // Never swap a file that another program has open.
        m_conexao.garanteExclusividade();
        copiaArquivo(m_caminhoPacote, m_conexao.caminhoArquivoDados());
    } catch (const QelmError &erro) {
        // The detail goes only to the log, and the user sees the fixed message. Both connections
        // stay closed, and the data file is as before, because copiaArquivo replaces it only after
        // a full copy.
        qWarning("Base update: %s", qPrintable(erro.text()));
        MyMessageDlg(kSubstituicaoNegada, Prompter::Kind::Error, Prompter::Ok);
        return Resultado::NaoRealizada;
    }
    passo(totalPassos);
    return Resultado::Realizada;
}

void TdmAtualizaBase::restaura(bool copiaFeita)
{
    m_ADOConnectionKDV.reset();
    // The local transaction is rolled back before disconnecting, so no pending writes remain open
    // when the connection goes.
    m_conexao.DesfazTransacao();
    m_conexao.desconecta();
    // A backup that failed is not this run's: restoring it would bring back older data.
    if (copiaFeita) {
        m_conexao.garanteExclusividade();
        copiaArquivo(caminhoCopiaSeguranca(), m_conexao.caminhoArquivoDados());
    }
    // Reconnects in every case, so the program keeps a working connection after Desfeita.
    m_conexao.ConectaBase();
}

void TdmAtualizaBase::ocupado(bool valor)
{
    // Only changes are passed on, so the scope guard's false after atualiza's own false does not
    // call the callback a second time.
    if (valor == m_estaOcupado)
        return;
    m_estaOcupado = valor;
    if (m_ocupado)
        m_ocupado(valor);
}

QString TdmAtualizaBase::caminhoCopiaSeguranca() const
{
    // The directory and the name are joined as they are, with no separator added between them.
    return m_conexao.DiretorioAplicacao() + nomeCopiaSeguranca;
}
