/*
 * Gives the replies shared by container objects: to reference messages, to the schematic view's
 * traversal, and to world-unit rescaling of their references.
 */
#include "ContainerAnswers.h"

#include "iparamb.h"

namespace Tavrel {

RefResult AnswerAsContainer(PartID partID, RefMessage message) {
    if (message == REFMSG_GET_PARAM_NAME) return REF_STOP;
    if (message == REFMSG_GET_PARAM_DIM)
        if (auto* request = reinterpret_cast<GetParamDim*>(partID)) request->dim = defaultDim;
    return REF_SUCCEED;
}

SvGraphNodeReference TraverseContainer(Animatable* container, bool holdsAMap, IGraphObjectManager* gom,
                                       Animatable* owner, int id, DWORD flags) {
    if (gom && gom->TestFilter(SV_FILTER_MAPS) && holdsAMap)
        return SvStdTraverseAnimGraph(container, gom, owner, id, flags);
    return SvGraphNodeReference();
}

void RescaleReferencesOnce(ReferenceTarget& container, int first, int step, float factor) {
    // The work flag is set and left set, so a second call in the same pass returns at once. For
    // example, first 1 and step 2 over five references rescales references 1 and 3.
    if (container.TestAFlag(A_WORK1)) return;
    container.SetAFlag(A_WORK1);
    for (int i = first; i < container.NumRefs(); i += step)
        if (RefTargetHandle target = container.GetReference(i)) target->RescaleWorldUnits(factor);
}

}  // namespace Tavrel
