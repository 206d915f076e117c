#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

// One generated row of TB_Planos, with what the other generators need to know about it.
// Codes 0, days -1 and flags '\0' are written as NULL.
struct DemoPlan {
    // The registered plan's row of TA_CONTROLE_LOTE.
    struct Lot {
        int code = 9;
        char altSegm = 'N', altCont = 'N', altAbra = 'N', altRefe = 'N', altRede = 'N';
        char semAlt = 'S', regProc = 0, comercProd = 'S', enviouRede = 'N';
    };
    struct Transfer {
        char kind = 0; // TP_TRANSFERENCIA
        int day = -1;
        QString cnpj, name;
        bool incoming = false; // received from another operator rather than given away
    };

    int seq = 0;
    int registration = 0; // index of the registered plan's row
    int copyOf = -1;      // index of the row a copy was made from
    int sq = 0;           // 0 registered plan, 1..50 product of adaptation, 51.. copy
    QString nrReg, name;
    int segmentacao = 0, contrato = 0, abrangencia = 0;
    int financ = 0, classif = 0, regiao = 0, situacao = 0;
    char tpSituacao = 0;
    int registeredDay = -1, situationDay = -1, saleStartDay = -1, lastSaleDay = -1;
    Transfer transfer;
    char cancelado = 0, confSegm = 0, consistente = 'N', acomodacao = 0, partcPj = 0, opcaoPos = 0;
    char coparticipacao = 0, franquia = 0, vbAtivo = 0, vbInativo = 0, vbSem = 0;
    char livreEscolha = 0, comercializado = 0, alteraDados = 0;
    int beneficiarios = -1;
    int statusEnvio = 0;
    QString protocol, protocolDate, resendProtocol, resendDate;
    std::optional<Lot> lot;
    QStringList ufs;        // coverage area of kinds 2 and 3
    QList<int> municipios;  // coverage area of kinds 4 and 5
    bool complete = false;  // every attribute the submission checks ask for is filled
    bool networked = false; // a registered plan that gets its network of establishments

    bool registered() const { return sq == 0; }
    // A registered plan whose adaptation made products, which now stand for it.
    bool replacedByProducts() const { return lot && lot->regProc == 'S'; }
    bool inForce() const { return tpSituacao != 'C' && tpSituacao != 'T'; }
    bool discount() const { return classif == 2; }
    bool needsNetwork() const { return inForce() && segmentacao != 4 && !discount() && livreEscolha != 'S'; }
    // Moderating factor as a clause states it: none, co-participation, deductible or both.
    char fatorModerador() const
    {
        return coparticipacao == 'S' ? (franquia == 'S' ? 'A' : 'C') : (franquia == 'S' ? 'F' : 'N');
    }

    // The row indexes of each registration, its registered plan first; the registered plans
    // come first in the list, each at the index of its registration.
    static QList<QList<int>> byRegistration(const QList<DemoPlan> &plans)
    {
        QList<QList<int>> rows;
        for (int i = 0; i < plans.size(); ++i) {
            if (plans.at(i).registered())
                rows.append(QList<int>());
            rows[plans.at(i).registration].append(i);
        }
        return rows;
    }
};
