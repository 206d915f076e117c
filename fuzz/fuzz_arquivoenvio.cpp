// The submission file as the check before a transmission reads it: every line placed, measured
// and read into its fields by the writer's record tables, then the counters and the file name.
#include <cstdint>

#include <QByteArrayView>
#include <QCoreApplication>

#include "FuzzInput.h"
#include "platform/QelmError.h"
#include "submission/ValidacaoArquivoEnvio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_arquivoenvio";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);

    const QString path = FuzzInput::writeScratchFile(data, size, QStringLiteral("12345505032009140709.QEL"));
    try {
        const ValidacaoArquivoEnvio::Resultado resultado = ValidacaoArquivoEnvio::Valida(path);
        const ProblemasArquivo &problemas = resultado.problemas;
        if (problemas.lista().size() > ProblemasArquivo::Limite || problemas.total() < problemas.lista().size())
            qFatal("the problems kept are not bounded by the count");
        for (const ProblemasArquivo::Problema &problema : problemas.lista()) {
            if (problema.linha < 1 || problema.linha > resultado.linhas + 1 || problema.coluna < 1 ||
                problema.mensagem.isEmpty())
                qFatal("a problem out of the file: %s", qPrintable(problema.texto()));
        }
        const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
        if (resultado.valido() && (!bytes.startsWith("00") || !bytes.endsWith("\r\n")))
            qFatal("a sound file that does not start with its header or end with CR LF");
    } catch (const QelmError &) {
        // Unreadable: refused as the transmission refuses it.
    }
    return 0;
}
