// Training providers and trainers.
