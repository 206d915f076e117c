/*
 * Builds the texts shown when start-up cannot go on, each as one QString whose paragraphs are
 * separated by pairs of carriage returns. Every message opens with the same heading. The
 * missing-file and outdated-file messages spell that heading out inline and end with the
 * installation-folder note; the others put kNaoExecuta in front. The directory argument is
 * inserted unchanged between parentheses, so callers pass it already in the form the user should
 * read.
 */
#include "StartupMessages.h"

namespace {

// The installation-folder note that closes both the missing-file and the outdated-file messages.
QString nota()
{
    return QStringLiteral("Nota: Por padrão, o diretório de instalação do sistema Qelm é "
                          "\"C:\\Arquivos de programas\\KDV\\REGISTRO\".");
}

// The heading, with its paragraph break, placed before the in-use, lock and damaged-file messages.
const QString kNaoExecuta = QStringLiteral("NÃO É POSSÍVEL EXECUTAR O SISTEMA Qelm\r\r");

} // namespace

// Heading, then the missing Requinfo.mdb and its folder, then what to do when the file exists
// elsewhere, then what to do when it does not, then the note.
QString StartupMessages::arquivoAusente(const QString &directory)
{
    return QStringLiteral("NÃO É POSSÍVEL EXECUTAR O SISTEMA Qelm\r\rO arquivo de dados do sistema Qelm "
                          "(Requinfo.mdb) não se encontra no diretório da aplicação (") +
           directory + QStringLiteral(")\r\r") +
           QStringLiteral("Verifique se o arquivo Requinfo.mdb se encontra no seu computador. "
                          "Caso o mesmo exista, mova este arquivo para o diretório da aplicação.\r\r") +
           QStringLiteral(
               "Caso o arquivo NÃO exista, você deve utilizar a nova versão do aplicativo "
               "JRT (Programa Transmissor de Arquivos), disponível no site da KDV, para "
               "baixar o arquivo de dados. Depois de baixar o arquivo de dados (Requinfo.mdb) "
               "da KDV, você deve colocá-lo no mesmo diretório onde foi instalado o sistema Qelm.\r\r") +
           nota();
}

// Same shape as arquivoAusente, but the advice points to a newer data file and to naming its
// folder on the next screen.
QString StartupMessages::arquivoNaoAtualizado(const QString &directory)
{
    return QStringLiteral("NÃO É POSSÍVEL EXECUTAR O SISTEMA Qelm\r\rO arquivo de dados do sistema Qelm "
                          "(Requinfo.mdb) não está atualizado no diretório da aplicação (") +
           directory + QStringLiteral(")\r\r") +
           QStringLiteral("Verifique a disponibilidade de uma nova base de dados no site da KDV. "
                          "Depois de baixar o arquivo de dados (Requinfo.mdb) da KDV, coloque-o no "
                          "mesmo diretório da aplicação. Ou, informe em qual pasta se encontra "
                          "o arquivo de dados recebido do site da KDV na próxima tela.\r\r") +
           nota();
}

QString StartupMessages::arquivoEmUso(const QString &directory, const QString &program, qint64 pid,
                                      const QString &host)
{
    QString holder = QStringLiteral("por outro programa");
    // A pid of zero or less means no process is known, so the holder stays generic. An empty
    // program or host drops its text along with its separator, e.g. program "qelm-cli", pid 1234
    // and an empty host give " (qelm-cli, processo 1234)".
    if (pid > 0)
        holder += QStringLiteral(" (%1processo %2%3)")
                      .arg(program.isEmpty() ? QString() : program + QStringLiteral(", "))
                      .arg(pid)
                      .arg(host.isEmpty() ? QString() : QStringLiteral(", computador ") + host);
    return kNaoExecuta + QStringLiteral("O arquivo de dados do sistema Qelm (Requinfo.mdb) do diretório (") +
           directory + QStringLiteral(") está em uso ") + holder +
           QStringLiteral(".\r\rSomente um programa de cada vez pode usar o arquivo de dados. Feche o outro "
                          "programa Qelm (ou aguarde o fim do comando qelm-cli) e tente novamente.");
}

// reason follows the heading verbatim, with no text of its own.
QString StartupMessages::travaSemDisco(const QString &reason)
{
    return kNaoExecuta + reason;
}

QString StartupMessages::travaImpossivel(const QString &directory)
{
    return kNaoExecuta +
           QStringLiteral("Não foi possível reservar o arquivo de dados do sistema Qelm (Requinfo.mdb) do "
                          "diretório (") +
           directory +
           QStringLiteral(") para este programa: o arquivo Requinfo.lock não pôde ser criado.\r\r"
                          "Verifique se você possui permissão para gravar neste diretório.");
}

QString StartupMessages::arquivoDanificado(const QString &directory, bool hasBackup)
{
    // Only hasBackup decides the closing paragraph: either how to put Requinfo.bkp in the file's
    // place, or that no copy exists.
    const QString backup =
        hasBackup
            ? QStringLiteral("Existe neste diretório a cópia de segurança Requinfo.bkp, feita na última "
                             "atualização de base. Para usá-la, guarde o arquivo danificado em outro lugar "
                             "e copie Requinfo.bkp com o nome Requinfo.mdb; as alterações feitas depois "
                             "da cópia de segurança não estarão nela.")
            : QStringLiteral("Não há cópia de segurança (Requinfo.bkp) neste diretório. Obtenha um novo "
                             "arquivo de dados no site da KDV.");
    return kNaoExecuta + QStringLiteral("O arquivo de dados do sistema Qelm (Requinfo.mdb) do diretório (") +
           directory +
           QStringLiteral(") está danificado e não pode ser utilizado. O arquivo não foi alterado.\r\r") +
           backup;
}
