/*
 * Makes several annex-data managers, and the transactions they return, act as one. On the calling
 * side each manager writes in list order; on the serving side each reads in that order and may
 * give a transaction, which the caller then opens with Debuter and closes with Terminer around the
 * call.
 */
#include "objets/invocation/GestionDonneesAnnexes.h"

#include "objets/invocation/InfoServiceInvocable.h"

void TTransactionBackendServicesComposee::Debuter(const IRef<IJournalInvocationsServices>& AJournal) {
  // If the third transaction (I = 2) throws, numbers 1 and 0 are closed, in that order; the one
  // that failed to open gets no Terminer. The index is signed, so a failure at I = 0 closes
  // nothing.
  for (qsizetype I = 0; I < FTransactions.size(); ++I) {
    try {
      FTransactions[I]->Debuter(AJournal);
    } catch (...) {
      // As a finally: an exception of a closing replaces the one in flight.
      for (qsizetype J = I - 1; J >= 0; --J)
        FTransactions[J]->Terminer(false);
      throw;
    }
  }
}

void TTransactionBackendServicesComposee::Terminer(bool ASucces) {
  for (qsizetype I = FTransactions.size() - 1; I >= 0; --I)
    FTransactions[I]->Terminer(ASucces);
}

void TGestionDonneesAnnexesComposee::EcrireDonneesAnnexes(IFormatter& AFormateur, Integer AAutorisations) {
  for (const IRef<IGestionDonneesAnnexes>& Gestion : FGestions)
    Gestion->EcrireDonneesAnnexes(AFormateur, AAutorisations);
}

IRef<ITransactionBackendServices> TGestionDonneesAnnexesComposee::LireDonneesAnnexes(IFormatter& AFormateur,
                                                                                     Integer AAutorisations) {
  // Each manager must read its share even when it returns nil, or the next one would start at the
  // wrong bytes. Nil results are left out, so the composite never holds one.
  QList<IRef<ITransactionBackendServices>> Transactions;
  for (const IRef<IGestionDonneesAnnexes>& Gestion : FGestions)
    if (IRef<ITransactionBackendServices> Transaction = Gestion->LireDonneesAnnexes(AFormateur, AAutorisations))
      Transactions.append(std::move(Transaction));
  if (Transactions.isEmpty()) return nullptr;
  if (Transactions.size() == 1) return Transactions.first();
  return Creer<TTransactionBackendServicesComposee>(std::move(Transactions));
}

void TGestionDonneesAnnexesComposee::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  AFormateur.EcrireInteger(static_cast<Integer>(FGestions.size()));
  for (const IRef<IGestionDonneesAnnexes>& Gestion : FGestions)
    AFormateur.EcrireObjet(Gestion, AFormat);
}

void TGestionDonneesAnnexesComposee::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  const Integer Nombre = LireNombreDescriptions(AFormateur);
  // The old managers go only once the count has been read; a failure further on leaves those read
  // so far.
  FGestions.clear();
  for (Integer I = 0; I < Nombre; ++I) {
    const IRef<IInterface> Objet = AFormateur.LireObjet(AFormat);
    IRef<IGestionDonneesAnnexes> Gestion;
    if (!Supports(Objet, Gestion)) {
      const auto* Lu = dynamic_cast<const TObject*>(Objet.Get());
      throw Exception(RS_PasUnGestionnaireDonneesAnnexes, {Lu ? Lu->ClassName() : u"nil"_s});
    }
    FGestions.append(std::move(Gestion));
  }
}
