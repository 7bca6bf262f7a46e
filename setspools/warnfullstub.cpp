// Stands for the over-full warning until the set writer brings it.
namespace modFrmMain {
bool bWarnIfIconBarsFull() { return false; }
}  // namespace modFrmMain
