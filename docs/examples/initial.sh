printf '50\t28\t1\t58\t1\t1\n' | veltrano-batch
