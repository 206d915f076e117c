#include "LeiauteArquivoEnvio.h"

#include <algorithm>
#include <cstring>

#include "platform/Cp1252.h"
#include "submission/ArquivoEnvio.h"

namespace {

using Campo = RegistroEnvio::Campo;
using Formato = RegistroEnvio::Formato;
using Trecho = LeiauteArquivoEnvio::Trecho;

// A longer line than this is no field grown too long: the search would only cost time.
constexpr qsizetype ExcessoMaximo = 4096;

// Eight bytes at a time: a byte is a digit when its high half is 3 and adding 6 keeps it so.
bool soDigitos(QByteArrayView valor)
{
    constexpr quint64 Metades = 0xF0F0F0F0F0F0F0F0ULL;
    constexpr quint64 Tres = 0x3030303030303030ULL;
    constexpr quint64 Seis = 0x0606060606060606ULL;
    const auto palavraDeDigitos = [](const char *c) {
        quint64 palavra;
        std::memcpy(&palavra, c, sizeof palavra);
        return (palavra & Metades) == Tres && ((palavra + Seis) & Metades) == Tres;
    };
    const char *c = valor.data();
    const qsizetype tamanho = valor.size();
    if (tamanho < 8) {
        return tamanho > 0 &&
               std::all_of(valor.begin(), valor.end(), [](char d) { return static_cast<unsigned char>(d - '0') <= 9; });
    }
    // The last word overlaps the one before it rather than a byte-by-byte tail.
    for (qsizetype i = 0; i + 8 <= tamanho; i += 8) {
        if (!palavraDeDigitos(c + i))
            return false;
    }
    return palavraDeDigitos(c + tamanho - 8);
}

// A CNPJ or CPF: digits and capital letters, its two check digits last.
bool soDocumento(QByteArrayView valor)
{
    const auto digito = [](char c) { return static_cast<unsigned char>(c - '0') <= 9; };
    return valor.size() >= 2 && digito(valor.back()) && digito(valor.at(valor.size() - 2)) &&
           std::all_of(valor.begin(), valor.end(),
                       [&](char c) { return digito(c) || static_cast<unsigned char>(c - 'A') <= 25; });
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
    const int ano = numero(4, 4);
    const int mes = numero(2, 2);
    const int dia = numero(0, 2);
    if (ano == 0 || mes < 1 || mes > 12 || dia < 1)
        return false;
    static constexpr int DiasDoMes[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (dia <= DiasDoMes[mes - 1])
        return true;
    // Only the 29th of February asks for the year's divisions.
    return mes == 2 && dia == 29 && ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0);
}

QString mostra(QByteArrayView valor)
{
    return QLatin1Char('"') + Cp1252::decode(valor) + QLatin1Char('"');
}

// The writer's N and C pad short values with zeros and P with blanks: a value grown longer than
// the width is the value itself, so it neither holds blanks (N, C) nor ends in one (P).
bool crescimentoValido(const Campo &campo, QByteArrayView valor)
{
    if (valor.size() <= campo.larguraNominal())
        return true;
    if (campo.formato == Formato::C)
        return soDocumento(valor);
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

// The reading of posiciona with the same crescido: only that field and the last can have grown.
bool leituraValida(const LeiauteArquivoEnvio::Registro &registro, int crescido, const std::vector<Trecho> &lista,
                   QByteArrayView linha)
{
    const auto valor = [&](int i) {
        return linha.sliced(lista.at(std::size_t(i)).inicio, lista.at(std::size_t(i)).tamanho);
    };
    const int ultimo = int(registro.campos.size()) - 1;
    if (!crescimentoValido(registro.campos.at(ultimo), valor(ultimo)) ||
        (crescido >= 0 && !crescimentoValido(registro.campos.at(crescido), valor(crescido))))
        return false;
    for (const int i : registro.verificados) {
        if (!LeiauteArquivoEnvio::valido(registro.campos.at(i), valor(i)))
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
        Registro registro{tabela.tipo(), tabela.posicao(), tabela.campos(), {}, 0, {}, -1};
        for (int i = 0; i < registro.campos.size(); ++i) {
            const Campo &campo = registro.campos.at(i);
            registro.trechos.push_back({registro.tamanho, campo.larguraNominal()});
            registro.tamanho += campo.larguraNominal();
            if (campo.formato == Formato::N || campo.formato == Formato::C || campo.formato == Formato::D ||
                (campo.formato == Formato::R && campo.inteiro()))
                registro.verificados.push_back(i);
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
            if (leituraValida(registro, -1, lista, linha))
                return true;
            continue;
        }
        // A document field other than the last is never longer than its 14 characters: letters
        // taken from the next field would only read a wrong line as sound.
        for (const Formato formato : {Formato::P, Formato::N}) {
            for (int i = 0; i < ultimo; ++i) {
                if (registro.campos.at(i).formato != formato)
                    continue;
                posiciona(registro, i, resto, doUltimo, lista);
                if (leituraValida(registro, i, lista, linha))
                    return true;
            }
        }
    }
    return false;
}

bool LeiauteArquivoEnvio::valido(const Campo &campo, QByteArrayView valor)
{
    switch (campo.formato) {
    case Formato::N:
        return soDigitos(valor) || (valor.size() == campo.largura && emBranco(valor));
    case Formato::C:
        return soDocumento(valor) || (valor.size() == campo.largura && emBranco(valor));
    case Formato::D:
        return dataValida(valor) || emBranco(valor);
    case Formato::R:
        return !campo.inteiro() || soDigitos(valor);
    case Formato::A:
    case Formato::P:
        return true;
    }
    return true;
}

QString LeiauteArquivoEnvio::problema(const Campo &campo, QByteArrayView valor)
{
    switch (campo.formato) {
    case Formato::N:
        return QStringLiteral("%1 deve ter só algarismos ou ficar todo em branco").arg(mostra(valor));
    case Formato::C:
        return QStringLiteral("%1 deve ter só algarismos e letras maiúsculas ou ficar todo em branco")
            .arg(mostra(valor));
    case Formato::D:
        return QStringLiteral("data inválida: %1").arg(mostra(valor));
    case Formato::R:
    case Formato::A:
    case Formato::P:
        break;
    }
    return QStringLiteral("%1 deve ter só algarismos").arg(mostra(valor));
}
