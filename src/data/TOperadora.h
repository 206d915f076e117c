#pragma once

#include <QDateTime>
#include <QString>

#include "platform/Money.h"

class QSqlDatabase;

// The one operator whose data the file holds, read once at start-up and consulted by every window.
class TOperadora {
public:
    const QString &CodigoOperadora() const { return m_codigoOperadora; }
    const QString &RazaoSocial() const { return m_razaoSocial; }
    const QString &Cnpj() const { return m_cnpj; }
    const QString &NomeFantasia() const { return m_nomeFantasia; }
    int QtdBeneficiarios() const { return m_qtdBeneficiarios; }
    // The registration fee per product; zero until the beneficiary count is set.
    Money ValorTaxaProduto() const { return m_valorTaxaProduto; }
    int RegiaoAtuacao() const { return m_regiaoAtuacao; }
    const QDateTime &DataGeracao() const { return m_dataGeracao; }
    bool Odontologica() const { return m_odontologica; }

    void SetCodigoOperadora(const QString &codigo) { m_codigoOperadora = codigo; }
    void SetRazaoSocial(const QString &razaoSocial) { m_razaoSocial = razaoSocial; }
    void SetCnpj(const QString &cnpj) { m_cnpj = cnpj; }
    void SetNomeFantasia(const QString &nomeFantasia) { m_nomeFantasia = nomeFantasia; }
    void SetQtdBeneficiarios(int quantidade);
    void SetRegiaoAtuacao(int regiao) { m_regiaoAtuacao = regiao; }
    void SetDataGeracao(const QDateTime &data) { m_dataGeracao = data; }
    void SetOdontologica(bool odontologica) { m_odontologica = odontologica; }

    // "99.999.999/9999-99" and "99999-9"; empty when the value is blank.
    QString CnpjFormatado() const;
    QString CodigoFormatado() const;

    // Six characters, the last a modulo-11 check digit; shorter texts are padded with zeros.
    // A non-digit makes the number invalid.
    static bool ValidaRegistroOperadora(const QString &registro);

    // Fills every member from the first row of OPERADORAS and the DadosPessoas row of the same
    // CD_OPER. Throws QelmError when there is no operator, DatabaseError when a query fails; the
    // record is unchanged then.
    void PreencheDaBase(const QSqlDatabase &db);

private:
    QString m_codigoOperadora;
    QString m_razaoSocial;
    QString m_cnpj;
    QString m_nomeFantasia;
    int m_qtdBeneficiarios = 0;
    Money m_valorTaxaProduto;
    int m_regiaoAtuacao = 0;
    QDateTime m_dataGeracao;
    bool m_odontologica = false;
};
