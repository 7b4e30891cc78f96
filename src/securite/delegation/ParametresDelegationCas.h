#pragma once
// The settings of one CAS server through which a relay's users may log in: the common part, the CAS
// configuration record and the first-connection rules.

#include "securite/delegation/ParamAuthCas.h"
#include "securite/delegation/ParametresDelegationAuthentification.h"
#include "securite/delegation/ReconnaissancePremiereConnexion.h"

struct IParametresDelegationAuthentificationCAS : IParametresDelegationAuthentification {
  static constexpr TGUID IID = TGUID::De("{4A32DC48-2D4B-4CAC-8C3D-81F7FF60BBDD}");

  // The CAS namespace and AttributLogin while UtiliserAttributLogin, else empty.
  virtual String GetAttributLoginQualifie() = 0;
  virtual TypeParamAuthCas GetParamAuthCas() = 0;
  virtual void SetParamAuthCas(const TypeParamAuthCas& AParam) = 0;
  // The CAS namespace and the first-connection rules' name of AAttribut.
  virtual String GetAttributQualifie(TypeAttributUtilisateur AAttribut) = 0;
  virtual IRef<IReconnaissancePremiereConnexion> GetReconnaissancePremiereConnexion() = 0;
  // Holds the object itself, not a copy.
  virtual void SetReconnaissancePremiereConnexion(const IRef<IReconnaissancePremiereConnexion>& AReconnaissance) = 0;

protected:
  ~IParametresDelegationAuthentificationCAS() = default;
};

class TParametresDelegationCas final : public TParametresDelegationProtocole<IParametresDelegationAuthentificationCAS> {
  NORVIK_CLASSE_PARAMETRES_DELEGATION(TParametresDelegationCas, TParametresDelegationAuthentification);

  TParametresDelegationCas(const TGUID& AId, const String& ANom, const TGUID& AIdSourceIdentifiant,
                           const IRef<IAccesseurEspacesModesDeLogin>& AAccesseur);

  static TParametresDelegationAuthentification* CreerVide();
  // An empty name becomes "CAS".
  static IRef<IParametresDelegationAuthentification> CreerParametres(const TGUID& AId, const String& ANom,
                                                                     const TGUID& AIdSourceIdentifiant);

  String GetAttributLoginQualifie() override;
  TypeParamAuthCas GetParamAuthCas() override { return FParam; }
  void SetParamAuthCas(const TypeParamAuthCas& AParam) override { FParam = AParam; }
  String GetAttributQualifie(TypeAttributUtilisateur AAttribut) override;
  IRef<IReconnaissancePremiereConnexion> GetReconnaissancePremiereConnexion() override { return FReconnaissance; }
  void SetReconnaissancePremiereConnexion(const IRef<IReconnaissancePremiereConnexion>& AReconnaissance) override {
    FReconnaissance = AReconnaissance;
  }

  bool GetAccesInviteSansDelegation() override { return FParam.AccesInviteSansCAS; }
  void SetAccesInviteSansDelegation(bool AAcces) override { FParam.AccesInviteSansCAS = AAcces; }
  bool EstLoginDirect() override { return FParam.LoginDirect; }
  bool EstMemeFournisseur(IParametresDelegationAuthentification* AAutre) override;
  // Every error kind mailed here must be mailed by AAutre too; AAutre may mail more.
  bool EstEgal(IParametresDelegationAuthentification* AAutre) override;
  // Shares the source's first-connection rules.
  void CopierDepuis(IParametresDelegationAuthentification* ASource) override;
  void EcrireXML(const IDOMNode& ANoeud, bool AComplet) override;
  bool LireXML(const IDOMNode& ANoeud, Integer AVersion) override;
  // The common part, the record as the XML text of a document "Cas", then the first-connection rules.
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
  ~TParametresDelegationCas() override = default;

private:
  TypeParamAuthCas FParam;
  IRef<IReconnaissancePremiereConnexion> FReconnaissance;
};

// Declares the class so that such settings can be received.
void DeclarerMetaInfosParametresDelegationCas();
