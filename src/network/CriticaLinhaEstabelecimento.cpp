/*
 * Checks one parsed line of the establishment import file field by field and builds the
 * establishment that the line would write. Unlike the register's save, critica does not stop at
 * the first problem: it runs every check in a fixed order and collects all errors. Each error
 * either refuses the line or is only reported. Codes and today's date come from the Contexto
 * passed in. criticaEncontrado is a separate last step, for when the line's establishment already
 * exists in the table.
 */
#include "CriticaLinhaEstabelecimento.h"

#include "LinhaEstabelecimento.h"
#include "common/CommonFunctions.h"
#include "common/Documento.h"
#include "data/TOperadora.h"

namespace {

// Field names shown in the error report beside each message.
const QString kCampoClassificacao = QStringLiteral("Classificação do Estabelecimento");
const QString kCampoCnes = QStringLiteral("CNES");
const QString kCampoDocumento = QStringLiteral("CNPJ");
const QString kCampoRelacao = QStringLiteral("Relação com Entidade Hospitalar");
const QString kCampoMunicipio = QStringLiteral("Código Município");
const QString kCampoIntermediaria = QStringLiteral("Registro KDV da Operadora Intermediária");
const QString kCampoDataContrato = QStringLiteral("Data de Contratualização");
const QString kCampoDataVinculo = QStringLiteral("Data de início da prestação do Serviço");
const QString kCampoDisponibilidade = QStringLiteral("Disponibilidade de Serviços");
const QString kCampoUrgencia = QStringLiteral("Urgência / Emergência");

// Blank, well-formed and malformed dates are told apart because a blank date is an error only
// where the field is required.
enum class Data { Branco, Valida, Invalida };

// DDMMYYYY read by position; a field of blanks is no date. Read digit by digit, as a file may
// hold a hundred thousand of them.
Data leData(const QString &bruta, QDate &data)
{
    data = QDate();
    if (LinhaEstabelecimento::emBranco(bruta))
        return Data::Branco;
    if (bruta.size() != 8 || !SoDigitos(bruta))
        return Data::Invalida;
    const QDate lida(QStringView(bruta).mid(4, 4).toInt(), QStringView(bruta).mid(2, 2).toInt(),
                     QStringView(bruta).mid(0, 2).toInt());
    // For example, "31022020" passes the digit test but QDate rejects 31 February, and "01011899"
    // fails the year test.
    if (!lida.isValid() || lida.year() <= 1899)
        return Data::Invalida;
    data = lida;
    return Data::Valida;
}

// Text that is not a number gives 0, and *numero tells whether it parsed; the checks below treat 0
// as absent.
int inteiro(const QString &texto, bool *numero = nullptr)
{
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (numero)
        *numero = ok;
    return ok ? valor : 0;
}

} // namespace

CriticaLinhaEstabelecimento::Resultado CriticaLinhaEstabelecimento::critica(const LinhaEstabelecimento &l) const
{
    Resultado r;
    // Errors refuse the line by default, and passing false only reports them. Once recusada is
    // true it stays true.
    const auto erro = [&r](const QString &campo, const QString &mensagem, bool recusa = true) {
        r.erros.append({campo, mensagem});
        r.recusada = r.recusada || recusa;
    };

    // A wrong record size is reported, but by itself it does not refuse the line.
    if (l.tamanhoInvalido)
        erro(QStringLiteral("Tamanho do registro"), QStringLiteral("Tamanho do registro inválido."), false);

    bool numero = false;
    // A non-numeric classification gives 0. Such a classification, or one outside the context's
    // list, meets none of the classification-specific checks below.
    const int classificacao = inteiro(l.classificacao, &numero);
    if (l.classificacao.isEmpty())
        erro(kCampoClassificacao, QStringLiteral("Classificação do Estabelecimento não informada."));
    else if (!numero || !m_contexto.classificacoes.contains(classificacao))
        erro(kCampoClassificacao, QStringLiteral("Classificação do Estabelecimento inválida."));

    if (!l.cnes.isEmpty()) {
        // Order matters: length first, then digits (the all-zero code passes this test), then the
        // all-zero code or a failing ValidaCnes. So "0000000" gets the plain invalid message and
        // "12A4567" gets the message with its value.
        if (l.cnes.size() != 7)
            erro(kCampoCnes, QStringLiteral("CNES do Estabelecimento de Saúde deve possuir 7 dígitos."));
        else if (l.cnes != QLatin1String("0000000") && !SoDigitos(l.cnes))
            erro(kCampoCnes, QStringLiteral("Valor do CNES inválido: ") + l.cnes);
        else if (l.cnes == QLatin1String("0000000") || !ValidaCnes(l.cnes))
            erro(kCampoCnes, QStringLiteral("Valor do CNES inválido."));
    }

    // 14 zeros are no document. A CNPJ may come as its 11 last digits, a CPF as "000" and its 11
    // digits; a classification that requires a CNPJ reads it as one first.
    const QString reduzido = Documento::Reduz(l.documento);
    // With fourteen zeros there is no document: nothing is read and the stored document is empty.
    const bool semDocumento = reduzido == QLatin1String("00000000000000");
    const Documento::Lido lido =
        semDocumento ? Documento::Lido{} : Documento::Le(reduzido, classificacao == 1);
    const bool cnpj = lido.tipo == Documento::Tipo::Cnpj;
    // A CPF, whether or not the classification takes one.
    const bool cpf = !semDocumento && !cnpj && Documento::Le(reduzido, false).tipo == Documento::Tipo::Cpf;
    // The document is stored as Documento::Le returned it when it read as a CNPJ or CPF, and
    // otherwise as it came in the line.
    const bool valido = lido.tipo == Documento::Tipo::Cnpj || lido.tipo == Documento::Tipo::Cpf;
    const QString documento = semDocumento ? QString() : (valido ? lido.valor : l.documento);
    // A missing document or a wrong length refuses the line. Digits that form neither document are
    // only reported.
    if (l.documento.isEmpty())
        erro(kCampoDocumento, QStringLiteral("CNPJ/CPF do Estabelecimento de Saúde não informado."));
    else if (reduzido.size() != 11 && reduzido.size() != 14)
        erro(kCampoDocumento, QStringLiteral("CNPJ/CPF do Estabelecimento de Saúde deve possuir 14 ou 11 dígitos."));
    else if (!cpf && !cnpj)
        erro(kCampoDocumento, QStringLiteral("CNPJ/CPF do Estabelecimento de Saúde inválido."), false);
    // For classification 1 a valid CPF passes the tests above but still refuses the line here.
    if (classificacao == 1 && !cnpj)
        erro(kCampoDocumento, QStringLiteral("CNPJ do Estabelecimento de Saúde inválido."));

    if (l.razaoSocial.isEmpty())
        erro(QStringLiteral("Razão Social"),
             QStringLiteral("Nome ou Razão Social do Estabelecimento de Saúde não informada."));

    const int relacao = inteiro(l.relacao);
    // A CPF establishment of classification 1 may omit the relation. Otherwise the relation must
    // be 1000 or 2000, but only when the stored document has 14 characters, so an 11-digit CPF
    // with relation 0 passes.
    if (classificacao == 1 && relacao == 0 && !cpf)
        erro(kCampoRelacao, QStringLiteral("Relação com Entidade Hospitalar não informada."));
    else if (relacao != Estabelecimento::Proprio && relacao != Estabelecimento::Contratualizado &&
             documento.size() == 14)
        erro(kCampoRelacao, QStringLiteral("Relação com Entidade Hospitalar inválida. Informe 1000 para Próprio e "
                                           "2000 para Contratualizado."));

    // Seven zeros is a blank municipality, which is an error for classification 1 or when the CNES
    // is empty.
    const QString municipio = l.municipio == QLatin1String("0000000") ? QString() : l.municipio;
    if (municipio.isEmpty() && (classificacao == 1 || l.cnes.isEmpty()))
        erro(kCampoMunicipio, QStringLiteral("Código do Município não informado."));
    // The length and code tests are independent. For example, "12345" gets the length error and,
    // not being in the context's list, the invalid-code error too.
    if (!municipio.isEmpty() && municipio.size() <= 6)
        erro(kCampoMunicipio, QStringLiteral("Código do Município deve possuir 7 dígitos."));
    // numero now holds this parse's result, and the stored idMunc reads it at the end; another
    // inteiro call with &numero in between would change it.
    const int idMunc = inteiro(municipio, &numero);
    if (!municipio.isEmpty() && (!numero || !m_contexto.municipios.contains(idMunc)))
        erro(kCampoMunicipio, QStringLiteral("Código do Município inválido."));

    QString tipoContrato = l.tipoContrato;
    // Six zeros is a blank intermediary.
    QString intermediaria = l.intermediaria == QLatin1String("000000") ? QString() : l.intermediaria;
    QString dataContratoLida = l.dataContrato;
    // An own establishment's contract type, intermediary and contract date are dropped, so they
    // are neither checked nor stored. A contracted establishment keeps an intermediary only with
    // type "I".
    if (relacao == Estabelecimento::Proprio) {
        tipoContrato.clear();
        intermediaria.clear();
        dataContratoLida.clear();
    } else if (relacao == Estabelecimento::Contratualizado && tipoContrato != QLatin1String("I")) {
        intermediaria.clear();
    }
    if (relacao == Estabelecimento::Contratualizado && tipoContrato != QLatin1String("D") &&
        tipoContrato != QLatin1String("I"))
        erro(QStringLiteral("Tipo de Contratualização"), QStringLiteral("Tipo de Contratualização inválido."));
    if (tipoContrato == QLatin1String("I") && intermediaria.isEmpty())
        erro(kCampoIntermediaria, QStringLiteral("Registro KDV da Operadora Intermediária não informado."));
    // The intermediary checks are independent, so one value can get several messages.
    if (!intermediaria.isEmpty()) {
        if (intermediaria.size() <= 5)
            erro(kCampoIntermediaria, QStringLiteral("Registro KDV da Operadora Intermediária deve possuir 6 dígitos."));
        if (intermediaria == m_contexto.registroOperadora)
            erro(kCampoIntermediaria,
                 QStringLiteral("O Registro KDV da Operadora Intermediária não pode ser igual ao da Operadora."));
        if (!TOperadora::ValidaRegistroOperadora(intermediaria))
            erro(kCampoIntermediaria, QStringLiteral("Registro KDV da Operadora Intermediária inválido."));
    }

    QDate dataContrato;
    const Data contrato = leData(dataContratoLida, dataContrato);
    // The contract date is checked only for a contracted establishment, and a blank one is
    // accepted. The limits are the same as in the register's save.
    if (relacao == Estabelecimento::Contratualizado && contrato != Data::Branco) {
        if (contrato == Data::Invalida)
            erro(kCampoDataContrato, QStringLiteral("Data de Contratualização inválida."));
        else if (dataContrato > m_contexto.hoje)
            erro(kCampoDataContrato, QStringLiteral("Data de Contratualização superior à data atual."));
        else if ((classificacao == 2 || classificacao == 3) && dataContrato < QDate(2003, 12, 1))
            erro(kCampoDataContrato,
                 QStringLiteral("Data de Contratualização anterior à data da RN específica (01/12/2003)."));
        else if (classificacao == 1 && dataContrato < QDate(2003, 7, 7))
            erro(kCampoDataContrato,
                 QStringLiteral("Data de Contratualização anterior à data da RN específica (07/07/2003)."));
    }

    QDate dataVinculo;
    const Data vinculo = leData(l.dataVinculo, dataVinculo);
    // Any relation needs a start date that is well formed and not after today.
    if (relacao != 0) {
        if (vinculo == Data::Branco)
            erro(kCampoDataVinculo, QStringLiteral("Data de início da prestação do Serviço não informada."));
        else if (vinculo == Data::Invalida)
            erro(kCampoDataVinculo, QStringLiteral("Data de início da prestação do Serviço inválida."));
        else if (dataVinculo > m_contexto.hoje)
            erro(kCampoDataVinculo, QStringLiteral("Data de início da prestação do Serviço superior à data atual."));
    }

    // Only "P", "T" or blank are accepted, and blank refuses the line for classification 1.
    if (!l.disponibilidade.isEmpty() && l.disponibilidade != QLatin1String("P") &&
        l.disponibilidade != QLatin1String("T"))
        erro(kCampoDisponibilidade, QStringLiteral("Disponibilidade de Serviços inválida."));
    if (classificacao == 1 && l.disponibilidade.isEmpty())
        erro(kCampoDisponibilidade, QStringLiteral("Disponibilidade de Serviços não informada."));
    // Urgency is checked, and further down stored, only for classification 1; for other
    // classifications it is written as empty.
    if (classificacao == 1 && l.urgencia.isEmpty())
        erro(kCampoUrgencia, QStringLiteral("Indicador de Urgência / Emergência não informado."));
    else if (classificacao == 1 && l.urgencia != QLatin1String("S") && l.urgencia != QLatin1String("N"))
        erro(kCampoUrgencia, QStringLiteral("Indicador de Urgência / Emergência inválido."));

    // The values are filled even for a refused line.
    Estabelecimento &e = r.valores;
    e.documento = documento;
    e.razaoSocial = l.razaoSocial;
    e.relacao = relacao > 0 ? QVariant(relacao) : QVariant();
    // Stays null when the code did not parse as a number, even if it has seven characters.
    e.idMunc = municipio.isEmpty() || !numero ? QVariant() : QVariant(idMunc);
    e.tipoContrato = tipoContrato;
    e.cnes = l.cnes;
    e.dataVinculo = dataVinculo;
    e.dataContrato = dataContrato;
    // The classification is stored as parsed even when it is outside the context's list;
    // non-numeric text is stored as 0.
    e.classificacao = l.classificacao.isEmpty() ? QVariant() : QVariant(classificacao);
    e.operIntermediadora = intermediaria;
    e.dispServico = l.disponibilidade;
    e.urgencia = classificacao == 1 ? l.urgencia : QString();
    // Lines from the file are stored with both flags "N".
    e.incluido = QStringLiteral("N");
    e.classificadoKdv = QStringLiteral("N");
    return r;
}

void CriticaLinhaEstabelecimento::criticaEncontrado(Resultado &resultado, const Estabelecimento &encontrado)
{
    // The error is added only when the found record came from KDV, its stored document differs
    // from its original, and the line's name differs from the original name. In every other case
    // the result is left unchanged.
    if (!encontrado.recebidoDaKdv() || encontrado.documento == encontrado.documentoOriginal ||
        resultado.valores.razaoSocial == encontrado.razaoSocialOriginal)
        return;
    resultado.erros.append({QStringLiteral("CNPJ/CPF e Nome/Razão Social"),
                            QStringLiteral("Estabelecimento \"Enviado pela KDV\" não podem ter os campos CNPJ/CPF e "
                                           "Nome/Razão Social alterados simultaneamente.")});
    // This error always refuses the line.
    resultado.recusada = true;
}
