#include "TJrt.h"

#include <algorithm>
#include <cerrno>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "Cp1252.h"
#include "FileOps.h"
#include "JrtLocator.h"
#include "ParametroJrt.h"
#include "QelmError.h"
#include "Settings.h"

namespace {

enum Valor { Operadora, Senha, Arquivo, ArquivoProtocolo };
constexpr int quantidadeValores = 10;
constexpr int saidaEnviado = 9;

const QStringList camposProtocolo = {
    QStringLiteral("operadora"),          QStringLiteral("tipo_Arquivo"),      QStringLiteral("arquivo"),
    QStringLiteral("dataTransmissao"),    QStringLiteral("protocoloTX"),       QStringLiteral("aplicativo"),
    QStringLiteral("informacoesArquivo"), QStringLiteral("clienteTransmissao")};

void limpaErroSistema()
{
    errno = 0;
#ifdef Q_OS_WIN
    SetLastError(0);
#endif
}

// The operating system's own number for the last failed file call, as the user would look it up.
int erroSistema(const QFileDevice &arquivo)
{
#ifdef Q_OS_WIN
    const int erro = int(GetLastError());
#else
    const int erro = errno;
#endif
    return erro != 0 ? erro : int(arquivo.error());
}

QString motivoFalha(int erro, const QFileDevice &arquivo)
{
#ifdef Q_OS_WIN
    const bool negado = erro == ERROR_ACCESS_DENIED;
    const bool cheio = erro == ERROR_DISK_FULL || erro == ERROR_HANDLE_DISK_FULL;
#else
    const bool negado = erro == EACCES || erro == EPERM || erro == EROFS;
    const bool cheio = erro == ENOSPC || erro == EDQUOT;
#endif
    if (negado || arquivo.error() == QFileDevice::PermissionsError)
        return QStringLiteral("O Windows informa que o acesso foi negado.");
    if (cheio || arquivo.error() == QFileDevice::ResourceError)
        return QStringLiteral("O Windows informa que o disco está cheio.");
    return QStringLiteral("O Windows reportou o erro de número: %1").arg(erro);
}

void confereValores(const QStringList &valores)
{
    if (valores.size() != quantidadeValores)
        throw QelmError(QStringLiteral("O envio ao JRT requer %1 valores.").arg(quantidadeValores));
    const QString &operadora = valores.at(Operadora);
    if (operadora.isEmpty() ||
        !std::all_of(operadora.begin(), operadora.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        throw QelmError(QStringLiteral("O código da operadora deve conter 6 algarismos numéricos apenas."));

    limpaErroSistema();
    QFile arquivo(valores.at(Arquivo));
    if (!arquivo.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        throw QelmError(QStringLiteral("Erro ao abrir arquivo para envio. Código de erro do Windows: %1")
                            .arg(erroSistema(arquivo)));

    // "|" separates the values for JRT and cannot be escaped: a value holding one would shift
    // the fields after it. The value itself is not shown, as it may be the password.
    for (int posicao = 0; posicao < quantidadeValores; ++posicao)
        if (valores.at(posicao).contains(QLatin1Char('|')))
            throw QelmError(
                QStringLiteral("O valor %1 do envio contém o caractere \"|\", que o JRT não aceita.")
                    .arg(posicao + 1));
    if (!FileOps::isPlainFileName(valores.at(ArquivoProtocolo)))
        throw QelmError(QStringLiteral("O nome do arquivo de protocolo \"%1\" não é válido.")
                            .arg(valores.at(ArquivoProtocolo)));
}

// "<operator>-<tick>-<frac>.par": tick counts milliseconds from a fixed moment (system start
// where the clock is monotonic); frac is tick ÷ 7's fractional part rounded to a whole number.
QString nomeArquivoParametros(const QString &operadora)
{
    QElapsedTimer relogio;
    relogio.start();
    const qint64 tick = relogio.msecsSinceReference();
    const int fracao = (tick % 7) * 2 >= 7 ? 1 : 0;
    return QStringLiteral("%1-%2-%3.par").arg(operadora).arg(tick).arg(fracao, 5, 10, QLatin1Char('0'));
}

// A send killed while JRT ran leaves its parameter file, password inside, behind. JRT reads the
// file as it starts, so one of this operator's files older than this is no one's any more.
constexpr qint64 idadeParametrosAbandonados = 10 * 60;

void removeParametrosAbandonados(const QDir &pasta, const QString &operadora)
{
    const QRegularExpression nosso(QStringLiteral("^%1-[0-9]+-[0-9]{5}\\.par$")
                                       .arg(QRegularExpression::escape(operadora)));
    const QDateTime limite = QDateTime::currentDateTime().addSecs(-idadeParametrosAbandonados);
    const QFileInfoList arquivos =
        pasta.entryInfoList({operadora + QStringLiteral("-*.par")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &arquivo : arquivos) {
        if (nosso.match(arquivo.fileName()).hasMatch() && arquivo.lastModified() < limite &&
            arquivo.isWritable())
            QFile::remove(arquivo.absoluteFilePath());
    }
}

void gravaParametros(const QString &caminho, const QByteArray &conteudo)
{
    QFile arquivo(caminho);
    limpaErroSistema();
    // Created with the owner's permissions only, before the first byte is written.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const int erro = erroSistema(arquivo);
        throw QelmError(QStringLiteral("Erro ao criar arquivo temporário \"%1\". \r").arg(caminho) +
                        motivoFalha(erro, arquivo));
    }
    limpaErroSistema();
    if (arquivo.write(conteudo) != conteudo.size() || !arquivo.flush()) {
        const int erro = erroSistema(arquivo);
        const QString motivo = motivoFalha(erro, arquivo);
        arquivo.remove();
        throw QelmError(QStringLiteral("Erro ao gravar dados no arquivo temporário \"%1\". \r").arg(caminho) +
                        motivo);
    }
}

// Removes the parameter file whatever way the send ends.
class ArquivoTemporario {
public:
    explicit ArquivoTemporario(const QString &caminho) : m_caminho(caminho) {}
    ~ArquivoTemporario() { QFile::remove(m_caminho); }
    ArquivoTemporario(const ArquivoTemporario &) = delete;
    ArquivoTemporario &operator=(const ArquivoTemporario &) = delete;

private:
    QString m_caminho;
};

struct Execucao {
    int saida = 0; // -1 when JRT did not end by itself
    QString mensagem;
};

// JRT's error output is kept: it is what the user is told when the file was not sent.
Execucao executa(const QString &programa, const QString &arquivoParametros)
{
    QProcess jrt;
    jrt.setProgram(programa);
    jrt.setArguments({arquivoParametros});
    jrt.setWorkingDirectory(QFileInfo(programa).absolutePath());
    jrt.setProcessChannelMode(QProcess::ForwardedOutputChannel);
#ifdef Q_OS_WIN
    jrt.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *argumentos) {
        argumentos->flags |= CREATE_NEW_CONSOLE | HIGH_PRIORITY_CLASS;
    });
#endif
    jrt.start();
    if (!jrt.waitForStarted(-1))
        throw QelmError(QStringLiteral("<JRT> Erro ao executar o JRT. Isto pode indicar que o JRT não está "
                                       "instalado \rou que sua instalação foi danificada. Verifique o "
                                       "código de erro do windows: %1")
                            .arg(int(jrt.error())));

    // JRT talks to the user for a while: keep the caller's windows alive meanwhile.
    jrt.waitForFinished(500);
    while (jrt.state() != QProcess::NotRunning) {
        QCoreApplication::processEvents();
        jrt.waitForFinished(200);
    }
    return {jrt.exitStatus() == QProcess::NormalExit ? jrt.exitCode() : -1,
            QString::fromLocal8Bit(jrt.readAllStandardError()).trimmed()};
}

int resultado(int saida)
{
    if (saida == saidaEnviado)
        return 0;
    return saida >= 1 && saida <= 5 ? saida + 1 : 1;
}

} // namespace

int TJrt::Envia(const QStringList &valores)
{
    m_campos.clear();
    m_saida = 0;
    m_mensagem.clear();
    confereValores(valores);

    const QString programa = JrtLocator::caminhoExecutavel();
    const QString texto = QStringLiteral("1|") + valores.join(QLatin1Char('|'));
    const QByteArray cifrado =
        ParametroJrt::codifica(Cp1252::encode(texto), Settings::instance().parameterKey().toLatin1());

    // tempPath() is empty when the configured folder does not exist.
    const QString pastaTemporaria = QDir::tempPath();
    const bool temporariaExiste = !pastaTemporaria.isEmpty() && QDir(pastaTemporaria).exists();
    const QDir pasta(temporariaExiste ? pastaTemporaria : QFileInfo(programa).absolutePath());
    removeParametrosAbandonados(pasta, valores.at(Operadora));
    m_arquivoParametros = pasta.absoluteFilePath(nomeArquivoParametros(valores.at(Operadora)));
    gravaParametros(m_arquivoParametros, cifrado);
    const ArquivoTemporario removeAoFim(m_arquivoParametros);

    const Execucao execucao = executa(programa, m_arquivoParametros);
    m_saida = execucao.saida;
    m_mensagem = execucao.mensagem;
    if (m_saida == saidaEnviado) {
        // A missing or damaged protocol is the caller's to report: JRT has sent the file by now,
        // so its failure must not read as a failed send.
        const QString protocolo = JrtLocator::pastaProtocolos() + valores.at(ArquivoProtocolo);
        try {
            if (QFileInfo::exists(protocolo))
                LeProtocolo(protocolo);
        } catch (const QelmError &) {
            m_campos.clear();
        }
    }
    return resultado(m_saida);
}

void TJrt::LeProtocolo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw QelmError(QStringLiteral("Não foi possível ler o arquivo de protocolo \"%1\".").arg(caminho));
    m_campos = CamposDoProtocolo(arquivo.readAll(), caminho);
}

QHash<QString, QString> TJrt::CamposDoProtocolo(const QByteArray &conteudo, const QString &origem)
{
    QDomDocument documento;
    if (!documento.setContent(conteudo))
        throw QelmError(
            QStringLiteral("O arquivo de protocolo \"%1\" não é um documento XML válido.").arg(origem));

    QHash<QString, QString> campos;
    for (const QString &campo : camposProtocolo) {
        QStringList pedacos;
        const QDomNodeList elementos = documento.elementsByTagName(campo);
        for (int i = 0; i < elementos.size(); ++i)
            pedacos.append(elementos.at(i).toElement().text());
        campos.insert(campo, pedacos.join(QLatin1Char(';')));
    }
    return campos;
}

QString TJrt::Campo(const QString &nome) const
{
    return m_campos.value(nome);
}
