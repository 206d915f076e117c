#pragma once

#include <array>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include "submission/RegistroEnvio.h"

// The submission file's record kinds as the reader sees them: the writer's record tables, with
// the place of every field in a line and what each field's format allows.
class LeiauteArquivoEnvio {
public:
    // Where a field stands in the line, from 0.
    struct Trecho {
        qsizetype inicio = 0;
        qsizetype tamanho = 0;
    };

    struct Registro {
        QByteArray tipo;
        int posicao = 0; // the trailer counter of the kind
        QList<RegistroEnvio::Campo> campos;
        std::vector<Trecho> trechos; // of a line whose values all fit their widths
        int tamanho = 0;             // of such a line
        std::vector<int> verificados; // the fields whose format restricts their value
        int campoSeqPlano = -1;

        int indice(const QString &nome) const;
    };

    static constexpr QByteArrayView TipoTrailer = "99";
    // "99" and thirteen counters.
    static int tamanhoTrailer();

    LeiauteArquivoEnvio();

    // The kind of a line by its first two characters; nullptr when there is no such kind.
    const Registro *registro(QByteArrayView tipo) const;
    const QList<Registro> &registros() const { return m_registros; }

    // Places the fields of a line of the kind in trechos. A line longer than the record is read as
    // the writer makes one, a value too long for an N or P field, when some such reading leaves
    // every field sound; false when no reading explains its length.
    static bool localiza(const Registro &registro, QByteArrayView linha, std::vector<Trecho> &trechos);
    // Whether the value of a field matches its format.
    static bool valido(const RegistroEnvio::Campo &campo, QByteArrayView valor);
    // What is wrong with a value that is not valido.
    static QString problema(const RegistroEnvio::Campo &campo, QByteArrayView valor);

private:
    static constexpr int Tipos = 100; // "00" to "99"

    QList<Registro> m_registros;
    std::array<const Registro *, Tipos> m_porTipo{};
};
