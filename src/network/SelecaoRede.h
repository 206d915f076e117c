#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

// The two selection lists of network maintenance, held in memory while the window is open: the
// establishments (IdHospital, CnpjHospital, NomeHospital, CNES, lg_urgencia_emergencia), kept in
// name order, and the plans (CodOperadora, SeqProduto, CodProduto, NomeProduto, cd_segmentacao,
// Dt_Registro), kept in plan-number order. The same id or plan number is never listed twice.
class SelecaoRede {
public:
    // How plans reached the list; it decides the wording when sent plans are refused.
    enum class Origem { LinhaAtual, UmMarcado, VariosMarcados, Todos };

    // Rows of the establishment grid (TB_ESTAB_SAUDE columns). todos (">>") stores the urgency flag
    // as "S" or "N"; one by one it is copied as stored. Answers how many were added.
    int AdicionaHospitais(const QList<QVariantMap> &estabelecimentos, bool todos);
    // Rows of the plan grid (TB_PLANOS columns). A plan sent and accepted (CD_STATUS_ENVIO 1) is
    // refused with a warning. Answers how many were added.
    int AdicionaProdutos(const QList<QVariantMap> &planos, Origem origem);
    void RetiraHospitais(const QList<int> &ids);
    void RetiraProdutos(const QStringList &codigos);
    void LimpaHospitais();
    void LimpaProdutos();

    const QList<QVariantMap> &Hospitais() const { return m_hospitais; }
    const QList<QVariantMap> &Produtos() const { return m_produtos; }

private:
    QList<QVariantMap> m_hospitais;
    QList<QVariantMap> m_produtos;
    QSet<int> m_idsHospitais;
    QSet<QString> m_codigosProdutos;
};
