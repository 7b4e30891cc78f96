/*
 * Declares serialisable errors over TErreur, split by what they carry. Errors with a single text
 * share TSvcMajErreurTexte and are generated by a macro that binds each class to its resource
 * string, while those with a number, several fields or none are written by hand. The sending side
 * fills the fields through the constructor; the receiving side fills them through Deserialiser,
 * after which GetMessage works the same on both.
 */
#pragma once
// The errors that the update service raises: carried back inside the results and exceptions of its remote
// calls, each words its message from its own fields and ignores the inherited message text.

#include "objets/serialisation/Resultat.h"

inline constexpr TChaineRessource ErreursSvcMaj_RS_VersionInexistante_S{u"La version %s n'est pas disponible.",
                                                                        u"ErreursSvcMaj_RS_VersionInexistante_S"};
inline constexpr TChaineRessource ErreursSvcMaj_RS_VersionEnCours_S{
    u"La version %s est déjà en cours de téléchargement.", u"ErreursSvcMaj_RS_VersionEnCours_S"};
// The drive fills %s and the megabytes %d, so GetMessage must pass them in that order. The number
// is the space that remains, not the space needed.
inline constexpr TChaineRessource ErreursSvcMaj_RS_PlaceDisqueInsuffisante_SD{
    u"Le téléchargement a été annulé. La place disponible sur le lecteur %s est insuffisante (%d Mo restants).",
    u"ErreursSvcMaj_RS_PlaceDisqueInsuffisante_SD"};
inline constexpr TChaineRessource ErreursSvcMaj_RS_TypeMimeNonValide_S{u"Le Type Mime n'est pas valide : %s",
                                                                       u"ErreursSvcMaj_RS_TypeMimeNonValide_S"};
inline constexpr TChaineRessource ErreursSvcMaj_RS_FichierNonSigne_S{
    u"Le fichier reçu n'est pas correctement signé. Code Erreur : %s", u"ErreursSvcMaj_RS_FichierNonSigne_S"};
inline constexpr TChaineRessource ErreursSvcMaj_RS_Installation_S{
    u"Au moins un processus en exécution empêche le lancement de l'installation. %s",
    u"ErreursSvcMaj_RS_Installation_S"};
inline constexpr TChaineRessource ErreursSvcMaj_RS_Signature{
    u"Le service de mise à jour ne peut pas vérifier les signatures numériques des exécutables qu'il télécharge "
    u"sur ce poste. Veuillez effectuer les mises à jour Windows.",
    u"ErreursSvcMaj_RS_Signature"};

// What a download returned instead of the expected file (a proxy's HTML page), to be shown.
struct IErreurTypeMimeNonValide : IInterface {
  static constexpr TGUID IID = TGUID::De("{78D86EC1-8609-4030-9B20-338C6A8262D1}");
  virtual String GetContenu() = 0;

protected:
  // Protected and not virtual, so an object cannot be deleted through this interface.
  ~IErreurTypeMimeNonValide() = default;
};

// An error with one text field, worded by one resource string.
class TSvcMajErreurTexte : public TErreur {
  NORVIK_CLASSE(TSvcMajErreurTexte, TErreur);

  const String& GetTexte() const { return FTexte; }
  QString GetMessage() override;
  // The TErreur part, then the text.
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
  // Protected, so that only a derived class can choose the resource string.
  TSvcMajErreurTexte(const TChaineRessource& AModele, const String& ATexte) : FModele(AModele), FTexte(ATexte) {}
  ~TSvcMajErreurTexte() override = default;

private:
  // Kept as a reference: the string given must outlive the error. The ErreursSvcMaj_RS constants
  // meet this, being namespace-scope constants with static storage.
  const TChaineRessource& FModele;
  String FTexte;
};

// Generates a final class that differs from its siblings only by name and resource string. The
// default empty text lets it be built without arguments and filled later by Deserialiser. The
// macro stops at the closing brace, so each use supplies the final semicolon, and it is undefined
// after the last use.
#define NORVIK_ERREUR_SVC_MAJ_TEXTE(C, Modele)                                          \
  class C final : public TSvcMajErreurTexte {                                           \
    NORVIK_CLASSE_SERIALISABLE(C, TSvcMajErreurTexte);                                  \
    explicit C(const String& ATexte = String()) : TSvcMajErreurTexte(Modele, ATexte) {} \
                                                                                        \
  protected:                                                                            \
    ~C() override = default;                                                            \
  }

// The version's text.
NORVIK_ERREUR_SVC_MAJ_TEXTE(TSvcMajErreurVersionInexistante, ErreursSvcMaj_RS_VersionInexistante_S);
NORVIK_ERREUR_SVC_MAJ_TEXTE(TSvcMajErreurVersionEnCours, ErreursSvcMaj_RS_VersionEnCours_S);
// The error code's text.
NORVIK_ERREUR_SVC_MAJ_TEXTE(TSvcMajErreurFichierNonSigne, ErreursSvcMaj_RS_FichierNonSigne_S);
// The detail.
NORVIK_ERREUR_SVC_MAJ_TEXTE(TSvcMajErreurInstallation, ErreursSvcMaj_RS_Installation_S);

#undef NORVIK_ERREUR_SVC_MAJ_TEXTE

// Carries only the numeric code of a failed connection. The text is worked out where GetMessage is
// called, not where the error arose.
class TSvcMajErreurConnecWinHttp final : public TErreur {
  NORVIK_CLASSE_SERIALISABLE(TSvcMajErreurConnecWinHttp, TErreur);

  // The default of 0 allows construction without arguments; Deserialiser then replaces it with the
  // code received.
  explicit TSvcMajErreurConnecWinHttp(Integer ACodeErreur = 0) : FCodeErreur(ACodeErreur) {}

  Integer GetCodeErreur() const { return FCodeErreur; }
  // The journal's line of a connectivity error with that code.
  QString GetMessage() override;
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
  ~TSvcMajErreurConnecWinHttp() override = default;

private:
  Integer FCodeErreur;
};

// Carries two fields whose order differs by use: constructor and formatter take the megabytes
// first, whereas the message takes the drive first. For 120 and C: it announces drive C: with 120
// Mo left.
class TSvcMajErreurPlaceDisqueInsuffisante final : public TErreur {
  NORVIK_CLASSE_SERIALISABLE(TSvcMajErreurPlaceDisqueInsuffisante, TErreur);

  explicit TSvcMajErreurPlaceDisqueInsuffisante(Integer AMegaOctets = 0, const String& ALecteur = String())
      : FMegaOctets(AMegaOctets), FLecteur(ALecteur) {}

  // The drive, then the megabytes, although they travel the other way round.
  QString GetMessage() override;
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
  ~TSvcMajErreurPlaceDisqueInsuffisante() override = default;

private:
  Integer FMegaOctets;
  String FLecteur;
};

// Adds IErreurTypeMimeNonValide to TErreur, so that a caller can obtain the body received through
// the interface without knowing this class. The metadata macro still names TErreur as the parent.
class TSvcMajErreurTypeMimeNonValide final : public TImplemente<TErreur, IErreurTypeMimeNonValide> {
  NORVIK_CLASSE_SERIALISABLE(TSvcMajErreurTypeMimeNonValide, TErreur);

  explicit TSvcMajErreurTypeMimeNonValide(const String& ATypeMime = String(), const String& AContenu = String())
      : FTypeMime(ATypeMime), FContenu(AContenu) {}

  // The body is reachable only here, as GetMessage gives just the type.
  String GetContenu() override { return FContenu; }
  QString GetMessage() override;
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
  ~TSvcMajErreurTypeMimeNonValide() override = default;

private:
  String FTypeMime;
  String FContenu;
};

// No field: the TErreur part alone travels.
class TSvcMajErreurSignature final : public TErreur {
  NORVIK_CLASSE_SERIALISABLE(TSvcMajErreurSignature, TErreur);

  TSvcMajErreurSignature() = default;

  // The text has no placeholder, so it is returned without going through Format.
  QString GetMessage() override { return ErreursSvcMaj_RS_Signature; }

protected:
  ~TSvcMajErreurSignature() override = default;
};

// The class names of the errors, in their order of declaration.
QStringList NomsClassesErreursSvcMaj();
// Registers the metadata of the same classes as NomsClassesErreursSvcMaj lists.
void DeclarerMetaInfosErreursSvcMaj();
