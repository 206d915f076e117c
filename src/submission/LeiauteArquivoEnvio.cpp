#include "LeiauteArquivoEnvio.h"


#include <QDate>

#include "platform/Cp1252.h"
#include "submission/ArquivoEnvio.h"

namespace {

using Campo = RegistroEnvio::Campo;
using Formato = RegistroEnvio::Formato;
using Trecho = LeiauteArquivoEnvio::Trecho;

// A longer line than this is no field grown too long: the search would only cost time.
constexpr qsizetype ExcessoMaximo = 4096;

bool soDigitos(QByteArrayView valor)
{
    for (const char c : valor) {
        if (static_cast<unsigned char>(c - '0') > 9)
            return false;
    }
    return !valor.isEmpty();
}

bool emBranco(QByteArrayView valor)
{
    for (const char c : valor) {
        if (c != ' ')
            return false;
    }
    return true;
}

// "ddMMyyyy" read from the bytes: a large file holds millions of dates.
bool dataValida(QByteArrayView valor)
{
    if (valor.size() != 8 || !soDigitos(valor))
        return false;
    const auto numero = [valor](int inicio, int tamanho) {
        int resultado = 0;
        for (int i = inicio; i < inicio + tamanho; ++i)
            resultado = resultado * 10 + (valor.at(i) - '0');
        return resultado;
    };
    return QDate::isValid(numero(4, 4), numero(2, 2), numero(0, 2));
}

QString mostra(QByteArrayView valor)
{
    return QLatin1Char('"') + Cp1252::decode(valor) + QLatin1Char('"');
}

// The writer's N pads short values with zeros and P with blanks: a value grown longer than the
// width is the value itself, so it neither holds blanks (N) nor ends in one (P).
bool crescimentoValido(const Campo &campo, QByteArrayView valor)
{
    if (valor.size() <= campo.larguraNominal())
        return true;
    return campo.formato == Formato::N ? soDigitos(valor) : valor.back() != ' ';
}

// The fields with the one at crescido longer by excesso and the last longer by excessoUltimo.
void posiciona(const LeiauteArquivoEnvio::Registro &registro, int crescido, qsizetype excesso,
               qsizetype excessoUltimo, std::vector<Trecho> &lista)
{
    lista.assign(registro.trechos.begin(), registro.trechos.end());
    if (crescido >= 0) {
        lista.at(std::size_t(crescido)).tamanho += excesso;
        for (std::size_t i = std::size_t(crescido) + 1; i < lista.size(); ++i)
            lista.at(i).inicio += excesso;
    }
    lista.back().tamanho += excessoUltimo;
}

bool leituraValida(const LeiauteArquivoEnvio::Registro &registro, const std::vector<Trecho> &lista,
                   QByteArrayView linha)
{
    for (int i = 0; i < registro.campos.size(); ++i) {
        const Campo &campo = registro.campos.at(i);
        const QByteArrayView valor = linha.sliced(lista.at(std::size_t(i)).inicio, lista.at(std::size_t(i)).tamanho);
        if (!crescimentoValido(campo, valor) || LeiauteArquivoEnvio::problema(campo, valor))
            return false;
    }
    return true;
}

} // namespace

int LeiauteArquivoEnvio::Registro::indice(const QString &nome) const
{
    for (int i = 0; i < campos.size(); ++i) {
        if (campos.at(i).nome() == nome)
            return i;
    }
    return -1;
}

int LeiauteArquivoEnvio::tamanhoTrailer()
{
    return int(TipoTrailer.size()) + (ArquivoEnvio::Posicoes - 1) * ArquivoEnvio::LarguraContador;
}

LeiauteArquivoEnvio::LeiauteArquivoEnvio()
{
    for (const RegistroEnvio &tabela : RegistroEnvio::DoArquivo(ArquivoEnvio::VersaoAplicativo())) {
        Registro registro{tabela.tipo(), tabela.posicao(), tabela.campos(), {}, 0, -1};
        for (const Campo &campo : registro.campos) {
            registro.trechos.push_back({registro.tamanho, campo.larguraNominal()});
            registro.tamanho += campo.larguraNominal();
        }
        registro.campoSeqPlano = registro.indice(QStringLiteral("SEQ_PLANO"));
        m_registros.append(registro);
    }
    for (const Registro &registro : std::as_const(m_registros))
        m_porTipo.at(std::size_t(registro.tipo.toInt())) = &registro;
}

const LeiauteArquivoEnvio::Registro *LeiauteArquivoEnvio::registro(QByteArrayView tipo) const
{
    if (tipo.size() != 2 || !soDigitos(tipo))
        return nullptr;
    return m_porTipo.at(std::size_t((tipo.at(0) - '0') * 10 + (tipo.at(1) - '0')));
}

bool LeiauteArquivoEnvio::localiza(const Registro &registro, QByteArrayView linha, std::vector<Trecho> &lista)
{
    const qsizetype excesso = linha.size() - registro.tamanho;
    if (excesso < 0 || excesso > ExcessoMaximo)
        return false;
    if (excesso == 0) {
        lista.assign(registro.trechos.begin(), registro.trechos.end());
        return true;
    }

    // The last field may take any part of the excess (a 14-digit document in N(10) at the end of
    // "21"), one other N or P field the rest; the longest last field is tried first, then the
    // other fields in line order, P before N as text outgrows its width far more often.
    const int ultimo = int(registro.campos.size()) - 1;
    const qsizetype maximoUltimo = registro.campos.at(ultimo).podeCrescer() ? excesso : 0;
    for (qsizetype doUltimo = maximoUltimo; doUltimo >= 0; --doUltimo) {
        const qsizetype resto = excesso - doUltimo;
        if (resto == 0) {
            posiciona(registro, -1, 0, doUltimo, lista);
            if (leituraValida(registro, lista, linha))
                return true;
            continue;
        }
        for (const Formato formato : {Formato::P, Formato::N}) {
            for (int i = 0; i < ultimo; ++i) {
                if (registro.campos.at(i).formato != formato)
                    continue;
                posiciona(registro, i, resto, doUltimo, lista);
                if (leituraValida(registro, lista, linha))
                    return true;
            }
        }
    }
    return false;
}

std::optional<QString> LeiauteArquivoEnvio::problema(const Campo &campo, QByteArrayView valor)
{
    switch (campo.formato) {
    case Formato::N:
        if (soDigitos(valor) || (emBranco(valor) && valor.size() == campo.largura))
            return std::nullopt;
        return QStringLiteral("%1 deve ter só algarismos ou ficar todo em branco").arg(mostra(valor));
    case Formato::D:
        if (emBranco(valor) || dataValida(valor))
            return std::nullopt;
        return QStringLiteral("data inválida: %1").arg(mostra(valor));
    case Formato::R:
        if (campo.inteiro() && !soDigitos(valor))
            return QStringLiteral("%1 deve ter só algarismos").arg(mostra(valor));
        return std::nullopt;
    case Formato::A:
    case Formato::P:
        return std::nullopt;
    }
    return std::nullopt;
}
