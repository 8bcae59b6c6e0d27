"""veltrano.calculate_many: each element is calculate() of the same inputs,
broadcast as numpy broadcasts, with the interpreter lock released."""

import sys
import threading
import unittest

import numpy

import veltrano
from batch_reference import SEPARATORS


def assert_element_is_calculate(test, many, index, inputs, decimal_separator, group):
    single = veltrano.calculate(*inputs, decimal=decimal_separator, group=group)
    for name, value in zip(veltrano.RESULT_NAMES, single.values):
        element = many[name][index]
        if value is None:
            test.assertTrue(numpy.isnan(element), (name, inputs))
        else:
            # The same double, bit for bit (0.0 and -0.0 apart).
            test.assertEqual(numpy.float64(value).tobytes(), element.tobytes(), (name, inputs))
    messages = many["messages"]
    for i in index:
        messages = messages[i]
    test.assertEqual(messages, single.messages, inputs)


class ElementByElement(unittest.TestCase):
    def test_a_grid_through_every_message(self):
        energies = numpy.array([0.0, 0.5, 50.0, 1e300]).reshape(4, 1, 1)
        atomic_numbers = numpy.array([0, 28]).reshape(1, 2, 1)
        thicknesses = numpy.array([-1.0, 0.0, 0.01, 0.0334, 1.0, 1e5])
        for decimal_separator, group in SEPARATORS:
            many = veltrano.calculate_many(energies, atomic_numbers, 1, [58], thicknesses, 1.0,
                                           decimal=decimal_separator, group=group)
            self.assertEqual(set(many), set(veltrano.RESULT_NAMES) | {"messages"})
            for name in veltrano.RESULT_NAMES:
                self.assertEqual(many[name].shape, (4, 2, 6))
                self.assertEqual(many[name].dtype, numpy.float64)
            seen = set()
            for index in numpy.ndindex(4, 2, 6):
                i, j, k = index
                inputs = (energies[i, 0, 0], atomic_numbers[0, j, 0], 1, 58, thicknesses[k], 1.0)
                with self.subTest(inputs=inputs, decimal=decimal_separator):
                    assert_element_is_calculate(self, many, index, inputs, decimal_separator, group)
                seen.update(many["messages"][i][j][k])
            self.assertEqual(seen, {veltrano.NEGATIVE_CHI_WARNING,
                                    veltrano.DIVISION_BY_ZERO_MESSAGE,
                                    veltrano.OTHER_ERROR_MESSAGE})

    def test_texts_integers_and_longdoubles(self):
        energies = numpy.array(["50,5", " 5E1", "0"])
        atomic_numbers = numpy.array([28, 79], dtype=numpy.uint8).reshape(2, 1)
        thicknesses = numpy.array([1, 2], dtype=numpy.longdouble).reshape(2, 1) / 3
        many = veltrano.calculate_many(energies, atomic_numbers, 1, 58, thicknesses, 1,
                                       decimal=",", group=".")
        for index in numpy.ndindex(2, 3):
            row, column = index
            inputs = (str(energies[column]), int(atomic_numbers[row, 0]), 1, 58,
                      thicknesses[row, 0], 1)
            with self.subTest(inputs=inputs):
                assert_element_is_calculate(self, many, index, inputs, ",", ".")

    def test_scalars_give_zero_dimensional_arrays(self):
        many = veltrano.calculate_many(50, 28, 1, 58, 1, 1)
        self.assertEqual(many["theta"].shape, ())
        self.assertEqual(many["messages"], [])
        self.assertEqual(float(many["theta"]), veltrano.calculate(50, 28, 1, 58, 1, 1).values[7])

    def test_empty_arrays(self):
        many = veltrano.calculate_many(numpy.zeros(0), 28, 1, 58, 1, 1)
        self.assertEqual(many["beta2"].shape, (0,))
        self.assertEqual(many["messages"], [])


class Errors(unittest.TestCase):
    def test_an_element_that_is_not_a_number_stops_everything(self):
        cases = [(numpy.array([1.0, numpy.nan]), {}, "'nan' is not a valid floating point value."),
                 (numpy.array(["1", "1.5"]), {"decimal": ","},
                  "'1.5' is not a valid floating point value.")]
        for thicknesses, separators, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(ValueError) as raised:
                    veltrano.calculate_many(50, 28, 1, 58, thicknesses, 1, **separators)
                self.assertEqual(str(raised.exception), message)

    def test_shapes_that_do_not_broadcast(self):
        with self.assertRaises(ValueError):
            veltrano.calculate_many(numpy.ones(3), 28, 1, 58, numpy.ones(4), 1)

    def test_arrays_of_other_things(self):
        for value in (numpy.array([None, 1], dtype=object), numpy.array([1 + 2j])):
            with self.subTest(dtype=value.dtype):
                with self.assertRaises(TypeError):
                    veltrano.calculate_many(value, 28, 1, 58, 1, 1)


class InterpreterLock(unittest.TestCase):
    def test_another_thread_runs_python_inside_a_scan(self):
        # Between bytecodes the main thread gives the lock up only when a
        # waiting thread has asked for it for a whole switch interval. With
        # an interval far longer than the test, a waiting thread can run
        # only where a call releases the lock, so it runs before the scans
        # are over only if a scan releases it. The scans stop as soon as it
        # has run; holding the lock, all of them would pass and it would run
        # after them. (The inputs are float64 already, so that numpy copies
        # nothing on the way in.)
        thicknesses = numpy.linspace(0.5, 500, 20_000)
        go = threading.Event()
        scans_over = False
        ran_during_scans = None

        def run_once_allowed():
            nonlocal ran_during_scans
            go.wait()
            ran_during_scans = not scans_over

        other = threading.Thread(target=run_once_allowed)
        other.start()
        previous = sys.getswitchinterval()
        sys.setswitchinterval(1000)
        try:
            go.set()
            for _ in range(100):
                veltrano.calculate_many(50.0, 28.0, 1.0, 58.0, thicknesses, 1.0)
                if ran_during_scans is not None:
                    break
            scans_over = True
        finally:
            sys.setswitchinterval(previous)
        other.join()
        self.assertTrue(ran_during_scans)


if __name__ == "__main__":
    unittest.main()
