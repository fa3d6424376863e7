// Generator evaluation: the hierarchy clone with its dirty check, the cache the host
// keeps for each generator, and the enabling question.

#include <sstream>
#include "host_objects.h"

namespace
{
void LogCloneCall(const BaseObject* gen, HierarchyHelp* hh, const BaseObject* op, LONG flags, const Bool* dirty,
                  const AliasTrans* trans, Bool allchildren)
{
  std::ostringstream line;
  line << "GetAndCheckHierarchyClone gen=" << gen->GetType() << " hh=" << (hh ? "set" : "NULL")
       << " op=" << (op ? op->GetType() : 0) << " flags=" << flags << " dirty=" << (dirty ? "set" : "NULL")
       << " trans=" << (trans ? "set" : "NULL") << " allchildren=" << allchildren;
  HostObserveCall(line.str());
}
}

void HostNodeAccess::NoteCacheState(BaseObject* op, const HierarchyHelp& hh)
{
  op->cache_self_ = hh.own_dirty_;
  op->cache_input_ = hh.input_dirty_;
  op->cache_child_ = hh.input_;
  op->cache_content_ = hh.content_;
}

void HostNodeAccess::ForgetCacheState(BaseObject* op)
{
  op->cache_self_ = 0;
  op->cache_input_ = 0;
  op->cache_child_ = nullptr;
  op->cache_content_ = 0;
}

Bool HostNodeAccess::CacheStateMatches(const BaseObject* gen, const BaseObject* input)
{
  return gen->cache_ && gen->cache_child_ == input && gen->cache_self_ == gen->bc_.GetDirty() &&
         gen->cache_input_ == input->dirty_ && gen->cache_content_ == ContentHash(input);
}

// The flags and the alias translation change nothing here: the input is cloned as it
// is, with its children, never with the siblings that follow it.
BaseObject* BaseObject::GetAndCheckHierarchyClone(HierarchyHelp* hh, BaseObject* op, HIERARCHYCLONEFLAGS flags,
                                                  Bool* dirty, AliasTrans* trans, Bool allchildren)
{
  LogCloneCall(this, hh, op, static_cast<LONG>(flags), dirty, trans, allchildren);
  if (HostFaultHit(FAULT_CLONE, op ? op->GetType() : 0) || !op || !dirty)
    return nullptr;
  if (HostNodeAccess::CacheStateMatches(this, op))
  {
    *dirty = FALSE;
    return cache_;
  }
  BaseObject* clone = HostNodeAccess::CloneTree(op, TRUE);
  if (!clone)
    return nullptr;
  *dirty = TRUE;
  if (hh)
  {
    hh->cloned_ = TRUE;
    hh->own_dirty_ = bc_.GetDirty();
    hh->input_dirty_ = op->dirty_;
    hh->input_ = op;
    hh->content_ = HostNodeAccess::ContentHash(op);
  }
  return clone;
}

BaseObject* HostEvaluateGenerator(BaseObject* op)
{
  if (!op || !op->GetNodeData())
    return nullptr;
  ObjectData* gen = static_cast<ObjectData*>(op->GetNodeData());
  HierarchyHelp hh(op);
  BaseObject* answer = gen->GetVirtualObjects(op, &hh);
  BaseObject*& cache = HostNodeAccess::Cache(op);
  if (answer == cache && answer)
    return answer;
  BaseObject::Free(cache);
  cache = answer;
  // Without a clone call the host cannot tell what the answer depends on: the next
  // check must find it changed.
  if (answer && hh.cloned_)
    HostNodeAccess::NoteCacheState(op, hh);
  else
    HostNodeAccess::ForgetCacheState(op);
  return answer;
}

Bool HostGetDEnabling(BaseObject* op, const DescID& id)
{
  if (!op || !op->GetNodeData())
    return FALSE;
  GeData empty;
  return op->GetNodeData()->GetDEnabling(op, id, empty, static_cast<DESCFLAGS_ENABLE>(0), nullptr);
}
