// The establishment import file: read as the import reads it, each line cut into its columns and
// put through every field check.
#include <cstdint>

#include <QCoreApplication>

#include "FuzzInput.h"
#include "network/CriticaLinhaEstabelecimento.h"
#include "network/LeitorArquivoImportacao.h"
#include "network/LinhaEstabelecimento.h"
#include "platform/QelmError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_linhaestab";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static const CriticaLinhaEstabelecimento critica(
        {{1, 2, 3}, {3550308, 3509502, 3304557}, QStringLiteral("123455"), QDate(2026, 12, 13)});

    const QString path = FuzzInput::writeScratchFile(data, size, QStringLiteral("estabelecimentos.txt"));
    try {
        LeitorArquivoImportacao leitor(path);
        QString texto;
        while (leitor.proxima(texto)) {
            if (LinhaEstabelecimento::emBranco(texto))
                continue;
            LinhaEstabelecimento linha = LinhaEstabelecimento::le(texto);
            linha.tamanhoInvalido = linha.tamanhoInvalido || leitor.restoNaoBranco();
            const CriticaLinhaEstabelecimento::Resultado resultado = critica.critica(linha);
            if (resultado.erros.isEmpty() && resultado.recusada)
                qFatal("a line refused without an error");
            if (resultado.valores.documento.size() > 14 || resultado.valores.cnes.size() > 7)
                qFatal("a value wider than its column");
        }
    } catch (const QelmError &) {
        // Not a text file: refused as the import refuses it.
    }
    return 0;
}
