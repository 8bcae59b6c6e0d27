// The kinematics of a projectile that Bethe's formula, the straggling and
// the high-energy terms of a muon's ionisation share.
#pragma once

namespace veltrano::energy_loss {

// The kinematics of a projectile of kinetic energy T (MeV) and rest energy M.
struct Kinematics {
  double gamma;
  double beta2;
  double betaGamma;
  double maxTransfer;  // W_max, MeV: the most a free electron can take in one collision
};
Kinematics KinematicsOf(double kineticEnergy, double massMeV);

}  // namespace veltrano::energy_loss
