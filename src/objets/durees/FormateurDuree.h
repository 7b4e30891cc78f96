#pragma once
// Base of the duration formatters: each writes a duration in one text form and reads a text of that form
// back, reporting a precise French error when the text is wrong.

#include "noyau/dates/Durees.h"
#include "objets/serialisation/Resultat.h"
#include "plateforme/Format.h"

#include <initializer_list>

// The error of a failed reading: "Impossible de convertir en durée la chaîne "<text>"." and the detail
// after a blank. A result like any other, it joins result trees; a peer reads it as a TErreur.
class TErreurChaineEnDuree final : public TErreur {
  NORVIK_CLASSE(TErreurChaineEnDuree, TErreur);

  static IRef<IErreur> Create(const QString& AChaine);
  // The detail is AFormat filled with AArgs.
  static IRef<IErreur> Create(const QString& AChaine, const QString& AFormat, std::initializer_list<TVarRec> AArgs);
};

class TCustomFormateurDuree {
public:
  TCustomFormateurDuree() = default;
  TCustomFormateurDuree(const TCustomFormateurDuree&) = delete;
  TCustomFormateurDuree& operator=(const TCustomFormateurDuree&) = delete;
  virtual ~TCustomFormateurDuree() = default;

  // Never fails; the invalid duration writes as an empty text in the hour forms.
  virtual QString DureeEnChaine(TypeDuree ADuree) const = 0;
  // Never raises: on error ADuree is DureeInvalide.
  virtual IRef<IErreur> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const = 0;

  // Shared by the formatters.
  // Groups the integer part of a number text by three digits with ASeparateur (unchanged when empty).
  static QString InsererSeparateurMilliers(const QString& ANombre, const QString& ASeparateur);
  static QString EntierAvecSeparateur(Int64 AValeur, const QString& ASeparateur);
  static QString DeuxChiffres(Int64 AValeur);
  // Consumes from APosition the characters of AAutorises and returns those also in AGardes; APremierRetire
  // is the position of the first consumed character that was not kept, -1 when none.
  static QString LireCaracteres(const QString& AChaine, const QString& AAutorises, const QString& AGardes,
                                qsizetype& APosition, qsizetype& APremierRetire);
  static QString LireCaracteresGardes(const QString& AChaine, const QString& ACaracteres, qsizetype& APosition);
  // The upper-case then lower-case form of each text, in order.
  static QString Masque(std::initializer_list<QString> ATextes);
  // Stores the invalid duration and returns AErreur.
  static IRef<IErreur> Echec(const IRef<IErreur>& AErreur, TypeDuree& ADuree);
};
