printf '50\t28\t1\t58\t1,5\t1\n50\t28\t1\t58\t1.5\t1\n' | veltrano-batch --decimal-separator ,
