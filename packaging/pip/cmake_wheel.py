"""The build backend of `pip install .`: the Python module built by the
project's CMake, packed as a wheel for the interpreter that runs pip.

It needs nothing beyond the standard library, so pip's isolated build
environment takes no package from the network. Config settings (`pip install
--config-settings NAME=VALUE .`) are CMake variables (EPD_BOARD=linux), but
for build-dir, a folder to build in and keep (a fresh temporary one
otherwise).
"""

import base64
import hashlib
import os
import pathlib
import re
import subprocess
import sys
import sysconfig
import tempfile
import tomllib
import zipfile

SOURCE = pathlib.Path(__file__).resolve().parents[2]
PACKAGE = "epaper"
BUILD_DIR_SETTING = "build-dir"
# Files in the wheel: readable by all, dated as zip files may be at the
# earliest, so that the same build packs the same wheel.
_READABLE = 0o644
_WHEEL_DATE = (1980, 1, 1, 0, 0, 0)
# Only the module and what it links: no tests, tools or install rules.
CMAKE_OPTIONS = {
    "CMAKE_BUILD_TYPE": "Release",
    "EPD_BUILD_PYTHON": "ON",
    "EPD_BUILD_TESTS": "OFF",
    "EPD_BUILD_BENCHMARKS": "OFF",
    "EPD_BUILD_DEMO": "OFF",
    "EPD_BUILD_TOOLS": "OFF",
    "EPD_BUILD_EXAMPLES": "OFF",
    "EPD_INSTALL": "OFF",
}


def get_requires_for_build_wheel(config_settings=None):
    return []


def prepare_metadata_for_build_wheel(metadata_directory, config_settings=None):
    info = pathlib.Path(metadata_directory) / _dist_info()
    info.mkdir(parents=True, exist_ok=True)
    for name, text in _metadata_files().items():
        (info / name).write_text(text)
    return info.name


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    settings = dict(config_settings or {})
    build_dir = settings.pop(BUILD_DIR_SETTING, None)
    if build_dir is not None:
        return _pack(_built_package(pathlib.Path(build_dir).resolve(), settings), wheel_directory)
    with tempfile.TemporaryDirectory(prefix="epaper-wheel-") as temporary:
        return _pack(_built_package(pathlib.Path(temporary), settings), wheel_directory)


def _project():
    with open(SOURCE / "pyproject.toml", "rb") as file:
        return tomllib.load(file)["project"]


def _version():
    text = (SOURCE / "CMakeLists.txt").read_text()
    return re.search(r"project\(\w+ VERSION ([0-9.]+)", text).group(1)


def _dist_info():
    return f"{PACKAGE}-{_version()}.dist-info"


def _tag():
    interpreter = f"cp{sys.version_info.major}{sys.version_info.minor}"
    platform = re.sub(r"[-.]", "_", sysconfig.get_platform())
    return f"{interpreter}-{interpreter}{sys.abiflags}-{platform}"


def _metadata_files():
    project = _project()
    metadata = (
        "Metadata-Version: 2.1\n"
        f"Name: {project['name']}\n"
        f"Version: {_version()}\n"
        f"Summary: {project['description']}\n"
        f"Requires-Python: {project['requires-python']}\n"
    )
    wheel = f"Wheel-Version: 1.0\nGenerator: cmake_wheel\nRoot-Is-Purelib: false\nTag: {_tag()}\n"
    return {"METADATA": metadata, "WHEEL": wheel}


def _built_package(build, settings):
    """The folder of the built package: the module and its Python files."""
    options = dict(CMAKE_OPTIONS, Python3_EXECUTABLE=sys.executable, **settings)
    defines = [f"-D{name}={value}" for name, value in options.items()]
    _run(["cmake", "-S", str(SOURCE), "-B", str(build), *defines])
    jobs = [] if "CMAKE_BUILD_PARALLEL_LEVEL" in os.environ else ["--parallel", str(os.cpu_count() or 1)]
    _run(["cmake", "--build", str(build), "--target", "epaper_python", *jobs])
    return build / "python" / PACKAGE


def _run(command):
    print(" ".join(command), file=sys.stderr, flush=True)
    subprocess.run(command, check=True, stdout=sys.stderr)


def _pack(package, wheel_directory):
    name = f"{PACKAGE}-{_version()}-{_tag()}.whl"
    files = {f"{PACKAGE}/{path.name}": path.read_bytes() for path in sorted(package.iterdir()) if path.is_file()}
    for file_name, text in _metadata_files().items():
        files[f"{_dist_info()}/{file_name}"] = text.encode()
    record = f"{_dist_info()}/RECORD"
    lines = [f"{path},sha256={_digest(data)},{len(data)}" for path, data in files.items()]
    files[record] = ("\n".join(lines + [f"{record},,"]) + "\n").encode()
    with zipfile.ZipFile(pathlib.Path(wheel_directory) / name, "w", zipfile.ZIP_DEFLATED) as wheel:
        for path, data in files.items():
            entry = zipfile.ZipInfo(path, date_time=_WHEEL_DATE)
            entry.external_attr = _READABLE << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            wheel.writestr(entry, data)
    return name


def _digest(data):
    return base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
