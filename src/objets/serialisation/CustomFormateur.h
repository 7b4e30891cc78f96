#pragma once
// The base of the formatters: holds the stream, the encoding and the serialisation context, and writes
// what does not depend on the representation (values by type information, meta-information references,
// classes, objects, integer arrays) through the typed operations that its descendants supply.
// Created without automatic freeing: the creator frees it (Free), after use on one thread.

#include "noyau/modele/ObjetInterfacable.h"
#include "objets/metainfo/Formateur.h"
#include "plateforme/ChaineRessource.h"

#include <memory>

struct IMetaInfo;

inline constexpr TChaineRessource RS_ErreurEcritureFlux{u"Erreur d'écriture dans le flux", u"RS_ErreurEcritureFlux"};
inline constexpr TChaineRessource RS_ErreurLectureFlux{u"Erreur de lecture du flux", u"RS_ErreurLectureFlux"};
inline constexpr TChaineRessource RS_MetaInfoInconnue{
    u"Les méta-informations de nom \"%s\" sont incomplètes ou manquantes.", u"RS_MetaInfoInconnue"};
inline constexpr TChaineRessource RS_PasUneClasse{u"Le type %s n'est pas une classe", u"RS_PasUneClasse"};
inline constexpr TChaineRessource RS_SansMetaInfoClasse{u"L'interface ne supporte pas IAvecMetaInfoClasse",
                                                        u"RS_SansMetaInfoClasse"};
inline constexpr TChaineRessource RS_SansIInterface{u"La classe %s n'implémente pas IInterface", u"RS_SansIInterface"};
inline constexpr TChaineRessource RS_SansInstanciateur{u"Pas d'instanciateur pour les méta-informations de nom %s",
                                                       u"RS_SansInstanciateur"};
inline constexpr TChaineRessource RS_ObjetNonInterfacable{u"On ne sait desérialiser que des objets interfaçables",
                                                          u"RS_ObjetNonInterfacable"};
inline constexpr TChaineRessource RS_EcritureImpossible{u"%s.Write () ne sait pas écrire une donnée de type %s",
                                                        u"RS_EcritureImpossible"};
inline constexpr TChaineRessource RS_LectureImpossible{u"%s.Read () ne sait pas lire une donnée de type %s",
                                                       u"RS_LectureImpossible"};
inline constexpr TChaineRessource RS_ObjetCompte{
    u"L'objet lu de classe %s se libère avec sa dernière référence : il se lit avec LireObjet, pas LireInstance",
    u"RS_ObjetCompte"};
inline constexpr TChaineRessource RS_ImbricationTropProfonde{
    u"Objets imbriqués sur plus de %d niveaux à la position %d du flux : lecture refusée",
    u"RS_ImbricationTropProfonde"};

class TCustomFormateur : public TImplemente<TObjetInterfacable, IFormatter> {
  NORVIK_CLASSE(TCustomFormateur, TObjetInterfacable);

  // Objects read inside one another beyond this depth are refused, so hostile bytes cannot exhaust the stack.
  static constexpr Integer CProfondeurMax = 200;

  TStream& GetFlux() override { return *FFlux; }
  TMethodesParametreesFormateur& GetMethodesParametrees() override { return *FMethodesParametrees; }
  TEncoding* GetEncodage() override { return FEncodage; }
  void SetEncodage(TEncoding* AEncodage) override { FEncodage = AEncodage; }
  IRef<IContexteSerialisation> GetContexte() override;
  void SetContexte(const IRef<IContexteSerialisation>& AContexte) override;

  void EcrireInteger(Integer AValeur) override { EcrireInt32(AValeur); }
  Integer LireInteger() override { return LireInt32(); }
  void EcrireCardinal(Cardinal AValeur) override { EcrireUInt32(AValeur); }
  Cardinal LireCardinal() override { return LireUInt32(); }
  void EcrireClasse(const TClasse* AClasse) override;
  const TClasse* LireClasse() override;
  void EcrireTableauInteger(const QList<Integer>& AValeur) override;
  QList<Integer> LireTableauInteger() override;
  void EcrireTableauCardinal(const QList<Cardinal>& AValeur) override;
  QList<Cardinal> LireTableauCardinal() override;
  void EcrireObjet(const IRef<IInterface>& AObjet, TypeClasseFormatSerialisation AFormat) override;
  IRef<IInterface> LireObjet(TypeClasseFormatSerialisation AFormat) override;
  void EcrireInstance(TObject* AObjet, TypeClasseFormatSerialisation AFormat) override;
  TObject* LireInstance(TypeClasseFormatSerialisation AFormat) override;
  void ReserverCapacite(Int64 ANombre) override;

  // Any value by its type information, by the rules common to every form: integers and floats by their
  // width, enumerations and sets by names, strings, class references; other kinds are refused.
  virtual void Write(const void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo);
  virtual void Read(void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo);
  // "NIL" for nil.
  virtual void EcrireMetaInfo(const IRef<IMetaInfo>& AMetaInfo);
  virtual IRef<IMetaInfo> LireMetaInfo();

protected:
  // With AFlux nil the formatter makes its own byte stream and owns it; otherwise it owns AFlux only
  // with ALibererFlux. AEncodage is not owned.
  TCustomFormateur(TEncoding* AEncodage, TStream* AFlux, bool ALibererFlux);
  ~TCustomFormateur() override;

  // Bytes left between the position and the end of the stream: a length read beyond them is refused
  // before anything is allocated.
  Int64 OctetsRestants();

private:
  // Creates the object named by the meta-information read, under the registry's section; nil for "NIL".
  TObject* CreerObjetLu();
  // Reads the content of an object just created; frees it on failure.
  IRef<IInterface> LireContenu(TObject* AObjet, TypeClasseFormatSerialisation AFormat);

  std::unique_ptr<TMethodesParametreesFormateur> FMethodesParametrees;
  bool FLibererFlux;
  TStream* FFlux;
  TEncoding* FEncodage;
  IRef<IContexteSerialisation> FContexte;
  Integer FProfondeur = 0;
};
