#pragma once

#include <QByteArray>

class ProblemasArquivo;

// The order of the submission file's lines: one header "00", the establishments "21", for every
// plan its "01" and then its lines in kind order ("04" to "10"), last the trailer "99".
class OrdemRegistrosEnvio {
public:
    explicit OrdemRegistrosEnvio(ProblemasArquivo &problemas) : m_problemas(problemas) {}

    // Takes the line of the kind (record position, or Trailer); false, with the problem noted,
    // when the line is out of its place, which leaves the order where it was.
    bool aceita(qint64 linha, int coluna, const QByteArray &tipo, int posicao);
    // Notes what the file lacks at its end, after its last line.
    void fim(qint64 linhas);

    static constexpr int Trailer = 99;
    bool temCabecalho() const { return m_ultimaPosicao >= 0; }
    bool fechado() const { return m_linhaTrailer > 0; }

private:
    ProblemasArquivo &m_problemas;
    int m_ultimaPosicao = -1; // of the last line in its place
    QByteArray m_ultimoTipo;
    qint64 m_linhaTrailer = 0;
    bool m_temPlano = false;
    bool m_avisouSemCabecalho = false;
    bool m_avisouAposTrailer = false;
};
