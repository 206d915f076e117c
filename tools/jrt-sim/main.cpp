// jrt-sim: a stand-in for the regulator's transmission program, for tests and the demo.
//   jrt-sim <parameter file>
// Exit codes: see JrtSimulator::Saida. Environment:
//   QELM_JRT_SIM_SENHA          the accepted password (default "demo1234")
//   QELM_JRT_KEY                the parameter file's key (as the sending program reads it)
//   QELM_JRT_SIM_ATRASO_MS      wait this long first, as a user reading JRT's window would
//   QELM_JRT_SIM_ESPERA         wait until this file exists (at most a minute), creating
//                               "<file>.aguardando" meanwhile, so a test knows that the stand-in
//                               runs and decides when it goes on
//   QELM_JRT_SIM_PROTOCOLO      write this file's bytes as the protocol, whatever they hold
//   QELM_JRT_SIM_SAIDA          end at once with this code, reading nothing
//   QELM_JRT_SIM_SEM_PROTOCOLO  when set, end as sent but write no protocol file
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "JrtSimulator.h"
#include "platform/Settings.h"

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);

    bool atrasoValido = false;
    const int atraso = qEnvironmentVariableIntValue("QELM_JRT_SIM_ATRASO_MS", &atrasoValido);
    if (atrasoValido && atraso > 0)
        QThread::msleep(atraso);
    const QString espera = qEnvironmentVariable("QELM_JRT_SIM_ESPERA");
    if (!espera.isEmpty()) {
        QFile aguardando(espera + QStringLiteral(".aguardando"));
        aguardando.open(QIODevice::WriteOnly);
        aguardando.close();
        // A test that failed before letting it go must not leave it behind for good.
        for (int vezes = 0; vezes < 1200 && !QFileInfo::exists(espera); ++vezes)
            QThread::msleep(50);
    }

    bool saidaForcada = false;
    const int saida = qEnvironmentVariableIntValue("QELM_JRT_SIM_SAIDA", &saidaForcada);
    if (saidaForcada)
        return saida;

    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() != 2)
        return JrtSimulator::ParametrosInvalidos;

    JrtSimulator::Configuracao configuracao;
    configuracao.pasta = QCoreApplication::applicationDirPath();
    configuracao.senha = qEnvironmentVariable("QELM_JRT_SIM_SENHA", QStringLiteral("demo1234"));
    configuracao.chave = Settings::instance().parameterKey().toLatin1();
    configuracao.semProtocolo = qEnvironmentVariableIsSet("QELM_JRT_SIM_SEM_PROTOCOLO");
    configuracao.protocoloPronto = qEnvironmentVariable("QELM_JRT_SIM_PROTOCOLO");
    return JrtSimulator(configuracao).recebe(argumentos.at(1));
}
