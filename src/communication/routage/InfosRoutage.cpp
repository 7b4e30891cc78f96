/*
 * Serializes a declarant and its routes into a flat binary payload and parses it back. Fields are
 * recognized by their position alone, so both functions must go through them in the same order,
 * and a change to one has to be made in the other. Each list is a count followed by its entries,
 * and the reader bounds that count by the bytes left. A failure of the parsing raised as an
 * Exception leaves LireInfosRoutage as the one format error.
 */
#include "communication/routage/InfosRoutage.h"

#include "objets/serialisation/BinaryFormatter.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"

namespace {

// Compared for equality by the reader, so a payload of a lower or a higher version is refused
// alike; a change of layout needs a new number.
constexpr Integer CVersionInfosRoutage = 2;

// A count read from a peer may not exceed the bytes left: each entry or step takes at least one.
Integer LireNombre(IFormatter& AFormateur, TStream& AFlux) {
  // With 10 bytes left, 10 passes and 11 is refused. This limits the loops that follow, but does
  // not prove that the entries are complete.
  const Integer Nombre = AFormateur.LireInteger();
  if (Nombre < 0 || Nombre > AFlux.GetSize() - AFlux.GetPosition()) throw Exception(RS_InfosRoutageFormatIncorrect);
  return Nombre;
}

}  // namespace

TBytes EcrireInfosRoutage(const TypeInfoInterlocuteursConnectesPortableEtDeclarant& AInfos) {
  TBytesStream Flux;
  {
    // The inner block ends the formatter's scope before the bytes are taken, while the stream it
    // points to still exists.
    const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
    Formateur->EcrireInteger(CVersionInfosRoutage);
    Formateur->EcrireGUID(AInfos.IdInterlocuteurDeclarant);
    Formateur->EcrireInteger(static_cast<Integer>(AInfos.InfoConnectes.size()));
    for (const TypeInfoInterlocuteurConnectePortable& Connecte : AInfos.InfoConnectes) {
      Formateur->EcrireGUID(Connecte.Identifiant);
      Formateur->EcrireGUID(Connecte.IdCible);
      Formateur->EcrireGUID(Connecte.IdInterlocuteurOrig);
      Formateur->EcrireGUID(Connecte.IdInterlocuteurDeclarant);
      // The unsigned roles cross as a signed value, and the reader's cast back restores the same
      // bits, the top one included.
      Formateur->EcrireInteger(static_cast<Integer>(Connecte.Roles));
      Formateur->EcrireOctets(TRefJsonObject::EnOctets(Connecte.InfoProtection));
      Formateur->EcrireGUID(Connecte.IdIsolation);
      Formateur->EcrireInteger(static_cast<Integer>(Connecte.InfoItineraire.size()));
      for (const TypeInfoEtapeItineraire& Etape : Connecte.InfoItineraire) {
        Formateur->EcrireOctets(TRefJsonObject::EnOctets(Etape.InfoProtection_));
        Formateur->EcrireBoolean(Etape.EstInterlocuteur);
        // The GUID is written only for an interlocutor, so the reader must have the boolean before
        // it knows whether one follows.
        if (Etape.EstInterlocuteur) Formateur->EcrireGUID(Etape.IDInterlocuteur);
      }
    }
  }
  return Flux.Bytes();
}

TypeInfoInterlocuteursConnectesPortableEtDeclarant LireInfosRoutage(const TBytes& ACharge) {
  TBytesStream Flux(ACharge);
  const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
  TypeInfoInterlocuteursConnectesPortableEtDeclarant Infos;
  try {
    if (Formateur->LireInteger() != CVersionInfosRoutage) throw Exception(RS_InfosRoutageFormatIncorrect);
    Infos.IdInterlocuteurDeclarant = Formateur->LireGUID();
    const Integer Nombre = LireNombre(*Formateur, Flux);
    for (Integer I = 0; I < Nombre; ++I) {
      TypeInfoInterlocuteurConnectePortable Connecte;
      Connecte.Identifiant = Formateur->LireGUID();
      Connecte.IdCible = Formateur->LireGUID();
      Connecte.IdInterlocuteurOrig = Formateur->LireGUID();
      Connecte.IdInterlocuteurDeclarant = Formateur->LireGUID();
      Connecte.Roles = static_cast<Cardinal>(Formateur->LireInteger());
      Connecte.InfoProtection = TRefJsonObject::CreerDepuisOctets(Formateur->LireOctets());
      Connecte.IdIsolation = Formateur->LireGUID();
      // Measured from the current position, so the bound tightens as the payload is consumed.
      const Integer NombreEtapes = LireNombre(*Formateur, Flux);
      for (Integer J = 0; J < NombreEtapes; ++J) {
        TypeInfoEtapeItineraire Etape;
        Etape.InfoProtection_ = TRefJsonObject::CreerDepuisOctets(Formateur->LireOctets());
        Etape.EstInterlocuteur = Formateur->LireBoolean();
        // Only the identifier is restored; TTableRoutage::Itineraire looks up the interlocutor
        // itself from it.
        if (Etape.EstInterlocuteur) Etape.IDInterlocuteur = Formateur->LireGUID();
        Connecte.InfoItineraire.append(Etape);
      }
      Infos.InfoConnectes.append(Connecte);
    }
  } catch (const Exception&) {
    // A truncated payload or a description that is not a JSON object is the same fault for the sender.
    throw Exception(RS_InfosRoutageFormatIncorrect);
  }
  return Infos;
}
