#include "StartupMessages.h"

namespace {

QString nota()
{
    return QStringLiteral("Nota: Por padrão, o diretório de instalação do sistema Qelm é "
                          "\"C:\\Arquivos de programas\\KDV\\REGISTRO\".");
}

} // namespace

QString StartupMessages::arquivoAusente(const QString &directory)
{
    return QStringLiteral("NÃO É POSSÍVEL EXECUTAR O SISTEMA Qelm\r\rO arquivo de dados do sistema Qelm "
                          "(Requinfo.mdb) não se encontra no diretório da aplicação (") +
           directory + QStringLiteral(")\r\r") +
           QStringLiteral("Verifique se o arquivo Requinfo.mdb se encontra no seu computador. "
                          "Caso o mesmo exista, mova este arquivo para o diretório da aplicação.\r\r") +
           QStringLiteral("Caso o arquivo NÃO exista, você deve utilizar a nova versão do aplicativo "
                          "JRT (Programa Transmissor de Arquivos), disponível no site da KDV, para "
                          "baixar o arquivo de dados. Depois de baixar o arquivo de dados (Requinfo.mdb) "
                          "da KDV, você deve colocá-lo no mesmo diretório onde foi instalado o sistema Qelm.\r\r") +
           nota();
}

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
